#pragma once
// The receive procedure of the module link: wait, read, top up once when the
// reply looks short, then find the frame. Each service has its own waits and
// read sizes, chosen so that a reply has time to gather in the driver's
// buffer; the waits go through CurrentClock() so tests need not sleep.
#include "module/ModuleFrame.h"

#include <cstdint>
#include <vector>

struct ReceiveProfile {
    int firstWaitMs;
    int firstRead;
    int topUpBelow;   // top up when fewer bytes than this arrived
    int secondWaitMs;
    int topUpRead;    // 0: whatever still fits in the buffer
    int bufferSize;
};

inline constexpr ReceiveProfile kIdentifyProfile{400, 100, 12, 100, 100, 200};
inline constexpr ReceiveProfile kReadSvtProfile{600, 400, 120, 100, 0, 420};
inline constexpr ReceiveProfile kWriteSvtProfile{400, 200, 120, 200, 110, 310};
inline constexpr ReceiveProfile kWriteMemoryProfile{400, 200, 120, 200, 110, 310};
inline constexpr ReceiveProfile kLiveDataProfile{50, 100, 22, 50, 0, 100};
inline constexpr ReceiveProfile ReadMemoryProfile(int count) {
    return ReceiveProfile{200, 100, count + 4, 100, 0, 420};
}

// Writes a request with SerialPort in one call; the count written.
int SendRequest(const std::vector<uint8_t>& frame);

// Steps 1-4 of the procedure on SerialPort: buf must hold profile.bufferSize
// bytes. Returns the count received (never more than bufferSize).
int ReceiveBytes(const ReceiveProfile& profile, uint8_t* buf);

// What one exchange brought back.
struct ModuleReply {
    std::vector<uint8_t> buf;
    int count = 0;
    ReplyFrame frame;
    // The frame from its marker on (valid for Positive and Negative).
    const uint8_t* Frame() const { return buf.data() + frame.start; }
    // The frame's data: LEN - 1 bytes from frame byte 3 on.
    const uint8_t* Data() const { return Frame() + 3; }
    int DataSize() const { return frame.len - 1; }
};

// Receives and parses the reply to a request already sent.
ModuleReply ReceiveReply(const ReceiveProfile& profile, uint8_t positiveSid, bool negativeAllowed);
