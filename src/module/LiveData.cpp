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
    // Damaged values must never reach the display: the frame must be whole
    // and its checksum sound.
    const int frameSize = g_buffer[start + 1] + 3;
    if (frameSize < kLiveDataMinimum || count - start < frameSize) return LivePoll::Missed;
    if (FrameChecksum(g_buffer + start, static_cast<size_t>(frameSize) - 1) != g_buffer[start + frameSize - 1])
        return LivePoll::Missed;
    std::memcpy(frame, g_buffer + start, kLiveDataFrameSize);
    return LivePoll::Accepted;
}

bool PollLiveData(uint8_t* frame) { return PollLiveDataTick(frame) == LivePoll::Accepted; }

void SendDiagnosticsStop() {
    SerialPort.Write(kDiagnosticsStop, sizeof kDiagnosticsStop);
    uint8_t scratch[10];
    SerialPort.Read(scratch, sizeof scratch);
}
