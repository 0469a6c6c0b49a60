#include "module/LiveData.h"

#include "module/ModuleFrame.h"
#include "module/ModuleLink.h"
#include "platform/Bytes.h"
#include "webprogram/SerialPort.h"

#include <cstring>

namespace {
// The receive buffer lives across polls, with spare room behind it so that
// every field of an accepted frame lies inside it.
uint8_t g_buffer[kLiveDataProfile.bufferSize + kLiveDataFrameSize - kLiveDataMinimum];
} // namespace

LiveDataValues DecodeLiveData(const uint8_t* f) {
    LiveDataValues v;
    v.value4 = GetU32BE(f + 4);
    v.engaged = f[8] != 0;
    v.speedRaw = GetU16BE(f + 9);
    v.rpm = GetU16BE(f + 11);
    v.pedal1 = GetU16BE(f + 13);
    v.pedal2 = GetU16BE(f + 15);
    v.value17 = GetU16BE(f + 17);
    v.cmBits = f[19];
    v.inputBits = f[20];
    v.lastError = GetU16BE(f + 22);
    v.limiterSetRaw = GetU16BE(f + 24);
    v.cruiseSetRaw = GetU16BE(f + 26);
    v.throttleTenths = GetU16BE(f + 28);
    v.value30 = GetU16BE(f + 30);
    return v;
}

LivePoll PollLiveDataTick(uint8_t* frame) {
    // A port closed because its cable was pulled is a poll that went nowhere.
    if (!SerialPort.IsOpen()) return SerialPort.Vanished() ? LivePoll::NotSent : LivePoll::PortClosed;
    uint8_t drain[100];
    SerialPort.Read(drain, sizeof drain);
    if (SendRequest(BuildLiveDataRequest()) < 4) return LivePoll::NotSent;
    int count = ReceiveBytes(kLiveDataProfile, g_buffer);
    int start = FindFrameStart(g_buffer, count, PositiveSid(kSidLiveData), false);
    if (start < 0 || count - start < kLiveDataMinimum) return LivePoll::Missed;
    // Damaged values must never reach the display: the frame must be whole,
    // its checksum sound, and its length that of the layout (a shorter frame
    // would show the bytes behind it as data).
    const int frameSize = g_buffer[start + 1] + 3;
    if (count - start < frameSize) return LivePoll::Missed;
    if (FrameChecksum(g_buffer + start, static_cast<size_t>(frameSize) - 1) != g_buffer[start + frameSize - 1])
        return LivePoll::WrongCheck;
    if (g_buffer[start + 1] != kLiveDataLength) return LivePoll::WrongLength;
    std::memcpy(frame, g_buffer + start, kLiveDataFrameSize);
    return LivePoll::Accepted;
}

void LiveMisses::Add(LivePoll p) {
    if (p == LivePoll::WrongCheck) ++wrongCheck;
    else if (p == LivePoll::WrongLength) ++wrongLength;
    else if (IsMissedPoll(p)) ++silent;
}

std::string LiveMissesText(const LiveMisses& m, const std::string& port) {
    const std::string polls = std::to_string(m.Total()) + " polls in a row";
    if (m.wrongCheck == 0 && m.wrongLength == 0)
        return "the module stopped answering (" + polls + " without a reply on " + port + ")";
    std::string kinds;
    auto add = [&kinds](int n, const char* what) {
        if (n) kinds += (kinds.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(m.wrongCheck, m.wrongCheck == 1 ? "reply with a wrong check value" : "replies with a wrong check value");
    add(m.wrongLength, m.wrongLength == 1 ? "reply whose length does not match the live layout"
                                          : "replies whose length does not match the live layout");
    add(m.silent, "without a reply");
    return "the module's replies were refused (" + polls + ": " + kinds + " on " + port + ")";
}

bool PollLiveData(uint8_t* frame) { return PollLiveDataTick(frame) == LivePoll::Accepted; }

void SendDiagnosticsStop() {
    SerialPort.Write(kDiagnosticsStop, sizeof kDiagnosticsStop);
    uint8_t scratch[10];
    SerialPort.Read(scratch, sizeof scratch);
}
