#pragma once
// The module's frame layout: marker 0x80, LEN, SID, data, and an additive
// checksum over everything before it. This unit builds requests and finds and
// checks replies in a byte buffer; it does no I/O, so it is tested with bytes
// alone. The receive procedure that paces the port lives in ModuleLink.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint8_t kFrameMarker = 0x80;
inline constexpr uint8_t kSidNegative = 0x7F;
inline constexpr uint8_t kPositiveOffset = 0x40;

inline constexpr uint8_t kSidIdentify = 0x17;
inline constexpr uint8_t kSidWriteSvt = 0x18;
inline constexpr uint8_t kSidReadSvt = 0x19;
inline constexpr uint8_t kSidLiveData = 0x20;
inline constexpr uint8_t kSidReadMemory = 0x21;
inline constexpr uint8_t kSidWriteMemory = 0x22;

inline constexpr uint8_t PositiveSid(uint8_t requestSid) {
    return static_cast<uint8_t>(requestSid + kPositiveOffset);
}

// The largest data a WriteMemory request can carry (LEN must fit one byte).
inline constexpr int kMaxWriteMemoryCount = 251;
// The plain text of a WriteSVT request and the least a ReadSVT reply carries:
// challenge, module ID (write) or filler (read), and the 88-byte image.
inline constexpr int kSvtPlainSize = 96;

// Sum modulo 256 of count bytes.
uint8_t FrameChecksum(const uint8_t* bytes, size_t count);

// marker, LEN = 1 + data size, SID, data, CS. The data must be at most 254 bytes.
std::vector<uint8_t> BuildFrame(uint8_t sid, const uint8_t* data, size_t size);

std::vector<uint8_t> BuildIdentifyRequest(uint32_t challenge);
std::vector<uint8_t> BuildReadSvtRequest(uint32_t challenge);
// enciphered96: the 96 bytes already enciphered.
std::vector<uint8_t> BuildWriteSvtRequest(const uint8_t* enciphered96);
std::vector<uint8_t> BuildLiveDataRequest();
std::vector<uint8_t> BuildReadMemoryRequest(uint16_t address, uint8_t count);
// count at most kMaxWriteMemoryCount; an empty vector when it is larger.
std::vector<uint8_t> BuildWriteMemoryRequest(uint16_t address, const uint8_t* data, int count);

// The raw bytes that tell the module the diagnostics window closed.
inline constexpr uint8_t kDiagnosticsStop[3] = {0x05, 0x00, 0x0A};

// Outcome of looking for a reply in what arrived.
enum class ReplyStatus {
    Positive, // a whole frame with the expected SID and a sound checksum
    Negative, // a whole negative reply with a sound checksum
    Checksum, // no frame start, a frame cut short, or a wrong checksum
    Timeout,  // fewer than 2 bytes arrived
};

struct ReplyFrame {
    ReplyStatus status = ReplyStatus::Timeout;
    int start = -1;           // offset of the marker in the buffer, -1 when none
    int len = 0;              // the frame's LEN
    uint8_t responseCode = 0; // frame byte 4 of a negative reply
};

// The first position holding the marker whose byte two places on is the
// positive SID, or 0x7F when negative replies are allowed; -1 when none.
int FindFrameStart(const uint8_t* buf, int count, uint8_t positiveSid, bool negativeAllowed);

// Resynchronises on the first frame start and checks that the frame arrived
// whole with a sound checksum. Never looks at bytes at or past count.
ReplyFrame ParseReply(const uint8_t* buf, int count, uint8_t positiveSid, bool negativeAllowed);

// A single-wire link returns the request ahead of the reply: true when the
// first 9 bytes received equal the first 9 of the request.
bool IsEchoOfRequest(const uint8_t* buf, int count, const std::vector<uint8_t>& request);

// Two upper-case hexadecimal digits.
std::string HexByte(uint8_t value);
