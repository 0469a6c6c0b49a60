/*
 * Runs one exchange on SerialPort. SendRequest writes the whole frame, and ReceiveReply reads
 * under a ReceiveProfile's timing, then passes the bytes to ParseReply.
 */
#include "module/ModuleLink.h"

#include "platform/Clock.h"
#include "webprogram/SerialPort.h"

#include <algorithm>

int SendRequest(const std::vector<uint8_t>& frame) {
    return SerialPort.Write(frame.data(), static_cast<int>(frame.size()));
}

int ReceiveBytes(const ReceiveProfile& p, uint8_t* buf) {
    CurrentClock().SleepMs(p.firstWaitMs);
    int count = SerialPort.Read(buf, std::min(p.firstRead, p.bufferSize));
    // Fewer than 2 bytes is returned at once without a top-up, which ParseReply turns into
    // Timeout.
    if (count < 2) return count;
    if (count < p.topUpBelow) {
        CurrentClock().SleepMs(p.secondWaitMs);
        int room = p.bufferSize - count;
        // With kIdentifyProfile, 10 bytes in the first read leave room 190, so min(100, 190) = 100
        // more are asked for.
        int want = p.topUpRead > 0 ? std::min(p.topUpRead, room) : room;
        if (want > 0) count += SerialPort.Read(buf + count, want);
    }
    return count;
}

ModuleReply ReceiveReply(const ReceiveProfile& profile, uint8_t positiveSid, bool negativeAllowed) {
    ModuleReply r;
    // The buffer is sized and zeroed to bufferSize before ReceiveBytes fills it in place.
    r.buf.assign(static_cast<size_t>(profile.bufferSize), 0);
    r.count = ReceiveBytes(profile, r.buf.data());
    r.frame = ParseReply(r.buf.data(), r.count, positiveSid, negativeAllowed);
    return r;
}
