/*
 * Checks the module's frame code: the request builders against exact byte sequences, the reply
 * parser over noisy, cut and malformed input, the echo check for an identify request, and the hex
 * formatter. Requests and replies share one layout: they begin with 0x80 and a length byte and end
 * in the value FrameChecksum gives. The reply tests build a good frame with BuildFrame, then alter
 * single bytes to reach each status. ParseReply is given the expected SID and whether a negative
 * reply may count, and returns a status plus the offset where the frame began, -1 when none was
 * placed.
 */
#include "module/ModuleFrame.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ModuleFrame, RequestsAreByteExact) {
    EXPECT_EQ(BuildLiveDataRequest(), (Bytes{0x80, 0x01, 0x20, 0xA1}));
    EXPECT_EQ(BuildIdentifyRequest(0x12345678),
              (Bytes{0x80, 0x07, 0x17, 0x12, 0x34, 0x56, 0x78, 0x00, 0xE0, 0x92}));
    EXPECT_EQ(BuildReadSvtRequest(0x01020304), (Bytes{0x80, 0x05, 0x19, 1, 2, 3, 4, 0xA8}));
    EXPECT_EQ(BuildReadMemoryRequest(0x0130, 24), (Bytes{0x80, 0x04, 0x21, 0x01, 0x30, 0x18, 0xEE}));
    const uint8_t data[] = {0xAA, 0x55};
    EXPECT_EQ(BuildWriteMemoryRequest(0x0100, data, 2),
              (Bytes{0x80, 0x06, 0x22, 0x01, 0x00, 0x02, 0xAA, 0x55, 0xAA}));

    // The block holds its own indices, so its last byte shows up at w[98], just before the
    // checksum. The length byte 0x61 is 97, the number of bytes from index 2 to index 98.
    uint8_t block[kSvtPlainSize];
    for (int i = 0; i < kSvtPlainSize; ++i) block[i] = static_cast<uint8_t>(i);
    Bytes w = BuildWriteSvtRequest(block);
    ASSERT_EQ(w.size(), 100u);
    EXPECT_EQ(w[0], 0x80);
    EXPECT_EQ(w[1], 0x61);
    EXPECT_EQ(w[2], 0x18);
    EXPECT_EQ(w[98], 95);
    EXPECT_EQ(w[99], FrameChecksum(w.data(), 99));
}

TEST(ModuleFrame, WriteMemoryCountMustFitTheLength) {
    // The length byte counts from the SID to the byte before the checksum. 251 data bytes plus the
    // SID, two address bytes and the count byte give 255 and a 258-byte frame. 252 would need 256,
    // which a byte cannot hold, so the builder returns an empty vector.
    std::vector<uint8_t> data(252, 0);
    EXPECT_EQ(BuildWriteMemoryRequest(0, data.data(), 251).size(), 251u + 7u);
    EXPECT_EQ(BuildWriteMemoryRequest(0, data.data(), 251)[1], 255);
    EXPECT_TRUE(BuildWriteMemoryRequest(0, data.data(), 252).empty());
}

// Wraps BuildFrame so a reply can be written as a SID and an inline byte list.
Bytes Frame(uint8_t sid, Bytes data) { return BuildFrame(sid, data.data(), data.size()); }

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ModuleFrame, ReplyCases) {
    // Most cases below are variants of this good reply with SID 0x61. The parser is always asked
    // for 0x61, so a frame carrying another SID is not found.
    const Bytes good = Frame(0x61, {1, 2, 3});
    Bytes badSum = good;
    badSum.back() ^= 0x01;
    Bytes longer = good;
    longer[1] = 0xFF; // claims more than ever arrived
    // The checksum is recomputed so that only the overlong length, not a bad sum, can explain the
    // Checksum status.
    longer.back() = FrameChecksum(longer.data(), longer.size() - 1);
    struct Case {
        const char* name;
        Bytes bytes;
        bool negativeAllowed;
        ReplyStatus status;
        int start;
        uint8_t code;
    } cases[] = {
        {"nothing", {}, true, ReplyStatus::Timeout, -1, 0},
        {"one byte", {0x80}, true, ReplyStatus::Timeout, -1, 0},
        {"whole frame", good, true, ReplyStatus::Positive, 0, 0},
        {"noise first", Concat({0x00, 0x80, 0x13, 0x80}, good), true, ReplyStatus::Positive, 4, 0},
        {"echo tail first", Concat({0xE0, 0x5A}, good), true, ReplyStatus::Positive, 2, 0},
        {"trailing bytes", Concat(good, {0x80, 0x01}), true, ReplyStatus::Positive, 0, 0},
        {"noise only", {0x11, 0x22, 0x33, 0x80, 0x00}, true, ReplyStatus::Checksum, -1, 0},
        {"truncated", Bytes(good.begin(), good.end() - 1), true, ReplyStatus::Checksum, 0, 0},
        {"marker at the end", {0x00, 0x00, 0x80, 0x04}, true, ReplyStatus::Checksum, -1, 0},
        {"longer than arrived", longer, true, ReplyStatus::Checksum, 0, 0},
        {"wrong checksum", badSum, true, ReplyStatus::Checksum, 0, 0},
        {"wrong SID", Frame(0x62, {1, 2, 3}), true, ReplyStatus::Checksum, -1, 0},
        {"negative", Frame(0x7F, {0x21, 0x12}), true, ReplyStatus::Negative, 0, 0x12},
        {"negative not allowed", Frame(0x7F, {0x21, 0x12}), false, ReplyStatus::Checksum, -1, 0},
        {"negative, bad sum", Concat(Bytes{0x80, 0x03, 0x7F, 0x21, 0x12}, {0x00}), true, ReplyStatus::Checksum, 0, 0},
    };
    // Checksum is also the status for noise holding no frame and for a negative reply that is not
    // allowed, so the start offset tells a damaged frame (0) from none at all (-1). responseCode
    // is compared only for negative replies, here 0x12.
    for (const Case& c : cases) {
        ReplyFrame r = ParseReply(c.bytes.data(), static_cast<int>(c.bytes.size()), 0x61, c.negativeAllowed);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.start, c.start) << c.name;
        if (c.status == ReplyStatus::Negative) EXPECT_EQ(r.responseCode, c.code) << c.name;
    }
}

TEST(ModuleFrame, ParseNeverLooksPastTheCount) {
    // A frame whose last byte lies just past the count is cut short, whatever follows in memory.
    Bytes f = Frame(0x59, Bytes(96, 0x33));
    // The size passed stops one byte short, so the checksum lies outside the count, and the frame
    // must fail even though that byte sits in memory.
    ReplyFrame r = ParseReply(f.data(), static_cast<int>(f.size()) - 1, 0x59, true);
    EXPECT_EQ(r.status, ReplyStatus::Checksum);
    // Every prefix of a stream of markers and SIDs is handled without a fault.
    Bytes noise;
    // Alternating 0x80 and 0x59 put a marker before the wanted SID at every even offset. Each
    // prefix length from 0 to 300 is parsed, and none may yield a positive reply.
    for (int i = 0; i < 300; ++i) noise.push_back(i % 2 ? 0x59 : 0x80);
    for (size_t n = 0; n <= noise.size(); ++n)
        EXPECT_NE(ParseReply(noise.data(), static_cast<int>(n), 0x59, true).status, ReplyStatus::Positive);
}

TEST(ModuleFrame, EchoOfTheIdentifyRequest) {
    // The identify request is 10 bytes. An 8-byte line is too short to hold its echo, and flipping
    // line[8], the request's ninth byte, breaks the match.
    Bytes req = BuildIdentifyRequest(0xCAFEBABE);
    Bytes line = Concat(req, Frame(0x57, Bytes(12, 1)));
    EXPECT_TRUE(IsEchoOfRequest(line.data(), static_cast<int>(line.size()), req));
    EXPECT_FALSE(IsEchoOfRequest(line.data(), 8, req));
    line[8] ^= 1;
    EXPECT_FALSE(IsEchoOfRequest(line.data(), static_cast<int>(line.size()), req));
    // After dropping 8 bytes the frame is found behind the request's last two bytes.
    Bytes echoed = Concat(req, Frame(0x57, Bytes(12, 1)));
    // Skipping 8 bytes leaves the echo's last two bytes in front, so the reply frame starts at
    // offset 2.
    ReplyFrame r = ParseReply(echoed.data() + 8, static_cast<int>(echoed.size()) - 8, 0x57, false);
    EXPECT_EQ(r.status, ReplyStatus::Positive);
    EXPECT_EQ(r.start, 2);
}

TEST(ModuleFrame, HexByteIsTwoUpperCaseDigits) {
    EXPECT_EQ(HexByte(0x0A), "0A");
    EXPECT_EQ(HexByte(0xFF), "FF");
    EXPECT_EQ(HexByte(0x12), "12");
}

} // namespace
