/*
 * Builds request frames for the module and finds and checks reply frames inside a received byte
 * buffer, with no I/O and no shared state. Every request builder lays its fields out big-endian
 * and passes them to BuildFrame, which adds the marker, LEN, SID and trailing checksum. On the
 * receive side, ParseReply calls FindFrameStart to skip any bytes ahead of the first marker whose
 * SID byte is accepted. It then checks that the whole frame arrived and that its checksum holds.
 */
#include "module/ModuleFrame.h"

#include "platform/Bytes.h"

#include <cstdio>

uint8_t FrameChecksum(const uint8_t* bytes, size_t count) {
    unsigned sum = 0;
    // The sum runs in unsigned and is cut to 8 bits on return, so it wraps modulo 256: 0xFF + 0x02
    // gives 0x01.
    for (size_t i = 0; i < count; ++i) sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

std::vector<uint8_t> BuildFrame(uint8_t sid, const uint8_t* data, size_t size) {
    std::vector<uint8_t> f;
    f.reserve(size + 4);
    f.push_back(kFrameMarker);
    // LEN counts the SID plus the data. Six data bytes give LEN 7 and a 10-byte frame: marker,
    // LEN, SID, data and checksum.
    f.push_back(static_cast<uint8_t>(size + 1));
    f.push_back(sid);
    // The guard lets a request with no data pass a null pointer, as BuildLiveDataRequest does.
    if (size) f.insert(f.end(), data, data + size);
    // The checksum covers everything pushed so far (marker, LEN, SID, data), so it must be pushed
    // last.
    f.push_back(FrameChecksum(f.data(), f.size()));
    return f;
}

std::vector<uint8_t> BuildIdentifyRequest(uint32_t challenge) {
    // challenge, mode byte 0x00, and a constant the module expects
    uint8_t d[6];
    PutU32BE(d, challenge);
    d[4] = 0x00;
    d[5] = 0xE0;
    return BuildFrame(kSidIdentify, d, sizeof d);
}

std::vector<uint8_t> BuildReadSvtRequest(uint32_t challenge) {
    uint8_t d[4];
    PutU32BE(d, challenge);
    return BuildFrame(kSidReadSvt, d, sizeof d);
}

std::vector<uint8_t> BuildWriteSvtRequest(const uint8_t* enciphered96) {
    // The data is always kSvtPlainSize bytes, so LEN is 97 and the caller must supply 96 readable
    // bytes.
    return BuildFrame(kSidWriteSvt, enciphered96, kSvtPlainSize);
}

std::vector<uint8_t> BuildLiveDataRequest() { return BuildFrame(kSidLiveData, nullptr, 0); }

std::vector<uint8_t> BuildReadMemoryRequest(uint16_t address, uint8_t count) {
    uint8_t d[3];
    PutU16BE(d, address);
    d[2] = count;
    return BuildFrame(kSidReadMemory, d, sizeof d);
}

std::vector<uint8_t> BuildWriteMemoryRequest(uint16_t address, const uint8_t* data, int count) {
    // The limit of 251 plus the 3 address and count bytes gives 254 data bytes and LEN 255, which
    // still fits one byte. A negative count or a larger one returns an empty vector.
    if (count < 0 || count > kMaxWriteMemoryCount) return {};
    std::vector<uint8_t> d(3 + static_cast<size_t>(count));
    PutU16BE(d.data(), address);
    d[2] = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) d[3 + static_cast<size_t>(i)] = data[i];
    return BuildFrame(kSidWriteMemory, d.data(), d.size());
}

int FindFrameStart(const uint8_t* buf, int count, uint8_t positiveSid, bool negativeAllowed) {
    // A start needs its SID byte inside what arrived; a marker closer to the
    // end could only be a frame cut short.
    for (int i = 0; i + 2 < count; ++i) {
        if (buf[i] != kFrameMarker) continue;
        uint8_t sid = buf[i + 2];
        if (sid == positiveSid || (negativeAllowed && sid == kSidNegative)) return i;
    }
    return -1;
}

ReplyFrame ParseReply(const uint8_t* buf, int count, uint8_t positiveSid, bool negativeAllowed) {
    ReplyFrame r;
    // With fewer than 2 bytes the default status, Timeout, is returned.
    if (count < 2) return r; // Timeout
    // From here on, each early return reports Checksum, and only passing every check replaces it.
    r.status = ReplyStatus::Checksum;
    int start = FindFrameStart(buf, count, positiveSid, negativeAllowed);
    if (start < 0) return r;
    r.start = start;
    r.len = buf[start + 1];
    // A frame has the LEN bytes plus marker, LEN and checksum. LEN 5 means 8 bytes, so at least 8
    // must lie from start on.
    int frameSize = r.len + 3;
    if (count - start < frameSize) return r;
    const uint8_t* f = buf + start;
    // The checksum of the first LEN + 2 bytes must equal the byte right after them.
    if (FrameChecksum(f, static_cast<size_t>(r.len) + 2) != f[r.len + 2]) return r;
    if (f[2] == kSidNegative) {
        r.status = ReplyStatus::Negative;
        // A negative reply too short to hold a code shows its checksum byte,
        // which is still part of what arrived.
        r.responseCode = f[4 < frameSize ? 4 : frameSize - 1];
    } else {
        r.status = ReplyStatus::Positive;
    }
    return r;
}

bool IsEchoOfRequest(const uint8_t* buf, int count, const std::vector<uint8_t>& request) {
    // Both the buffer and the request must hold at least 9 bytes; shorter ones never count as an
    // echo.
    if (count < 9 || request.size() < 9) return false;
    for (int i = 0; i < 9; ++i)
        if (buf[i] != request[static_cast<size_t>(i)]) return false;
    return true;
}

std::string HexByte(uint8_t value) {
    char s[3];
    // A size of 3 fits the two digits and the terminator.
    std::snprintf(s, sizeof s, "%02X", value);
    return s;
}
