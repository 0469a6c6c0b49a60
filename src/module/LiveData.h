#pragma once
// The diagnostics poll: one LiveData exchange and the layout of its reply,
// shared by the diagnostics window and the command-line companion.
#include <cstdint>
#include <string>

// Frame bytes 0-31 of a reply: every field the layout names.
inline constexpr int kLiveDataFrameSize = 32;
// An accepted reply needs this many bytes from its marker on.
inline constexpr int kLiveDataMinimum = 21;
// The length byte of a reply with that layout (SID and data, bytes 2-31).
inline constexpr int kLiveDataLength = kLiveDataFrameSize - 2;

struct LiveDataValues {
    uint32_t value4 = 0;        // bytes 4-7, not shown
    bool engaged = false;       // byte 8
    uint16_t speedRaw = 0;      // bytes 9-10, raw speed unit
    uint16_t rpm = 0;           // bytes 11-12
    uint16_t pedal1 = 0;        // bytes 13-14
    uint16_t pedal2 = 0;        // bytes 15-16
    uint16_t value17 = 0;       // bytes 17-18, not shown
    uint8_t cmBits = 0;         // byte 19: command-module switches
    uint8_t inputBits = 0;      // byte 20: ignition, brake, neutral
    uint16_t lastError = 0;     // bytes 22-23
    uint16_t limiterSetRaw = 0; // bytes 24-25
    uint16_t cruiseSetRaw = 0;  // bytes 26-27
    uint16_t throttleTenths = 0;// bytes 28-29
    uint16_t value30 = 0;       // bytes 30-31, not shown
};

// Command-module bits of byte 19.
inline constexpr uint8_t kCmOnOff = 0x80, kCmSet = 0x40, kCmResume = 0x20, kCmCoast = 0x10,
                         kCmMem3 = 0x08, kCmMem2 = 0x04, kCmMem1 = 0x02, kCmS1 = 0x01;
// Input bits of byte 20.
inline constexpr uint8_t kInIgnition = 0x01, kInBrake = 0x02, kInNeutral = 0x04;

LiveDataValues DecodeLiveData(const uint8_t* frame);

// What one poll tick came to. A closed port does nothing; a request the port
// did not take whole (the cable is gone), a reply that is missing or cut
// short (Missed), one with a wrong checksum (WrongCheck) and one whose length
// byte does not match the layout (WrongLength) are missed polls.
enum class LivePoll { PortClosed, NotSent, Missed, WrongCheck, WrongLength, Accepted };

inline bool IsMissedPoll(LivePoll p) { return p != LivePoll::PortClosed && p != LivePoll::Accepted; }

// One poll on SerialPort: drain, request, receive. Accepted: a whole reply
// frame of the live layout (length byte 30) with a sound checksum arrived,
// and frame holds its bytes 0-31.
LivePoll PollLiveDataTick(uint8_t* frame);

// Missed polls in a row, by kind, and what the user is told of them:
// "the module stopped answering (3 polls in a row without a reply on PORT)",
// or, when replies came but were refused, what was wrong with them.
struct LiveMisses {
    int silent = 0, wrongCheck = 0, wrongLength = 0;
    int Total() const { return silent + wrongCheck + wrongLength; }
    void Add(LivePoll p);
};
std::string LiveMissesText(const LiveMisses& misses, const std::string& port);
// True when the tick's reply was accepted.
bool PollLiveData(uint8_t* frame);

// Tells the module that diagnostics ended and swallows what it says back.
void SendDiagnosticsStop();
