/*
 * Checks how SvtParseCanText reads a text into the CAN part of the global svtRecord. The text is a
 * baud rate followed by speed, RPM, brake and neutral groups of six numbers each. Each test seeds
 * svtRecord through the SvtTest fixture, parses, then inspects the signal records, the flag bytes
 * and SvtOrigin. The result codes pinned down are 0 for success, 1 for an empty text, a bad baud
 * rate or an unreadable first token, 2 for a missing speed ID, 3 for a missing brake ID and 4 for
 * a malformed token. On any nonzero result the record and SvtOrigin stay as they were.
 */
#include "svt/Usvt.h"

#include "SvtTestSupport.h"

namespace {

using CanText = SvtTest;

// The fourth number of each group is a mode: with 1 the bit positions are converted as
// SvtSwapBitPositions does, so speed 63/48 reads as 0/15 and brake 25/25 as 33/33.
const std::string kExample =
    "500 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0";

TEST_F(CanText, ExampleFieldByField) {
    // Only the low five flag bits are written, so 0xE0 survives and the parse adds 0x1F to give
    // 0xFF.
    svtRecord.setCanFlags(0xE0); // function bits are kept
    ASSERT_EQ(SvtParseCanText(kExample), 0);
    const T_SVT_REC& r = svtRecord;
    EXPECT_EQ(r.baudCode(), 0);
    EXPECT_EQ(r.speedSignal().id(), 781u);
    EXPECT_EQ(r.speedSignal().msb(), 0);
    EXPECT_EQ(r.speedSignal().lsb(), 15);
    // The speed factor is scaled by 16384: 0.009765 × 16384 ≈ 159.98, stored as 160; the RPM
    // factor by 1024: 0.13 × 1024 = 133.12, stored as 133.
    EXPECT_EQ(r.speedSignal().res(), 160);
    EXPECT_EQ(r.rpmSignal().id(), 520u);
    EXPECT_EQ(r.rpmSignal().msb(), 0);
    EXPECT_EQ(r.rpmSignal().lsb(), 15);
    EXPECT_EQ(r.rpmSignal().res(), 133);
    EXPECT_EQ(r.brakeSignal().id(), 520u);
    EXPECT_EQ(r.brakeSignal().msb(), 33);
    EXPECT_EQ(r.brakeSignal().lsb(), 33);
    EXPECT_EQ(r.brakeSignal().switchRes(), 1);
    // The brake offset -20 lands in byte 6 of the brake record as 0xEC, a byte that res shares for
    // switch signals.
    EXPECT_EQ(r.image[0x3D + 6], 0xEC);
    EXPECT_EQ(r.neutralSignal().id(), 840u);
    EXPECT_EQ(r.neutralSignal().msb(), 35);
    EXPECT_EQ(r.neutralSignal().lsb(), 35);
    EXPECT_EQ(r.neutralSignal().switchRes(), 1);
    EXPECT_EQ(r.neutralSignal().offset(), 0);
    EXPECT_EQ(r.canFlags(), 0xFF);
    EXPECT_EQ(r.canFlags2() & 0x0F, 0x0F);
    EXPECT_EQ(r.speedOffsetHalf(), 0);
    EXPECT_EQ(r.rpmOffsetHalf(), 0);
    // The parse ORs 0x84 into byte 0x24 and keeps its other bits (see the last test), so from a
    // zero record the byte is exactly 0x84.
    EXPECT_EQ(r.image[0x24], 0x84);
    EXPECT_EQ(SvtOrigin, 2);
}

// A malformed token gives 4 even when an ID is also missing, and a missing speed ID (2) wins over
// a missing brake ID (3). An overflowing number only fails when it is the baud rate. Trailing
// spaces after the last group are accepted, but a double space before the text is complete counts
// as malformed.
TEST_F(CanText, ResultsAndTheirPrecedence) {
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"", 1},
        {"800 781 63 48 1 0.009765 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0", 1},
        {"x00 781", 1},
        {"99999999999999999999999 781 63 48 1 1 0 520 63 48 1 1 0 520 25 25 1 1 0", 1},
        // a malformed token wins over a missing speed or brake ID
        {"500 0 63 48 1 0.009765 0 520 63 48 1 0.13 0 0 25 25 1 1 x20", 4},
        {"500 0 63 48 1 0.01 0 520 63 48 1 0.13 0 0 25 25 1 1 -20 840 27 27 1 1 0\t", 2}, // the tab is never read
        {"500 781 63,48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0", 4},
        {"500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0 ", 0},
        {"500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 840 27 27 1 1 0  ", 0},
        {"500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25  ", 4},
        {"500  ", 4},
        {"500 0 63 48 1 0.01 0 520 63 48 1 0.13 0 0 25 25 1 1 -20 840 27 27 1 1 0", 2},
        {"500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 0 25 25 1 1 -20 840 27 27 1 1 0", 3},
        {"500 0 63 48 1 0.01 0 520 63 48 1 0.13 0 0 25 25 1 1 -20", 2},
        // ends early: the missing numbers read as 0
        {"500 781 63 48 1 0.01 0", 3},
        {"500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20", 0},
        {"500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 ", 0},
        {"500 781", 3},
        {"1000 99999999999999999999999 63 48 1 99999999999999999999999999999999999999999 "
         "-9999999999999999 520 -1 999 1 -0.5 0 520 25 25 1 1 -20",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a record with a distinct value in every byte, so any stray write
        // on failure shows up in the image comparison.
        const T_SVT_REC before = DistinctRecord();
        svtRecord = before;
        SvtOrigin = 0;
        const int result = SvtParseCanText(c.text);
        EXPECT_EQ(result, c.result);
        if (result != 0) {
            ExpectSameImage(svtRecord.image, before.image);
            EXPECT_EQ(SvtOrigin, 0);
        }
    }
}

TEST_F(CanText, TabAfterACompleteTextIsNotRead) {
    // The neutral/clutch ID is not 0, so nothing after the fifth group is read.
    EXPECT_EQ(SvtParseCanText(kExample + "\t"), 0);
    // With ID 0 the rest is read as a replacement group and the tab is garbage.
    EXPECT_EQ(SvtParseCanText(
                  "500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 0 27 27 1 1 0 840 27\t27 1 1 0"),
              4);
}

// When the neutral ID reads as 0, text left after the fourth signal group is tried as a
// replacement group whose own mode decides the conversion: 840 27 27 1 gives msb 35, while 841 7 0
// 0 keeps 7/0.
TEST_F(CanText, ReplacementNeutralGroup) {
    const std::string head = "500 781 63 48 1 0.01 0 520 63 48 1 0.13 0 520 25 25 1 1 -20 0 27 27 1 1 0 ";
    ASSERT_EQ(SvtParseCanText(head + "840 27 27 1 1 0"), 0);
    EXPECT_TRUE(svtRecord.neutralInUse());
    EXPECT_EQ(svtRecord.neutralSignal().id(), 840u);
    EXPECT_EQ(svtRecord.neutralSignal().msb(), 35);
    EXPECT_EQ(svtRecord.neutralSignal().switchRes(), 1);

    ASSERT_EQ(SvtParseCanText(head + "841 7 0 0 3 -2"), 0);
    EXPECT_EQ(svtRecord.neutralSignal().id(), 841u);
    EXPECT_EQ(svtRecord.neutralSignal().msb(), 7);
    EXPECT_EQ(svtRecord.neutralSignal().lsb(), 0);
    EXPECT_EQ(svtRecord.neutralSignal().switchRes(), 3);
    EXPECT_EQ(svtRecord.neutralSignal().offset(), -2);

    // Fewer than 8 characters left: no replacement, the signal is not in use.
    svtRecord = T_SVT_REC{};
    ASSERT_EQ(SvtParseCanText(head + "840 27"), 0);
    EXPECT_FALSE(svtRecord.neutralInUse());
    EXPECT_EQ(svtRecord.neutralSignal().id(), 0u);
    EXPECT_EQ(svtRecord.neutralSignal().msb(), 35); // the fifth group as read

    // A replacement group with ID 0 changes nothing.
    ASSERT_EQ(SvtParseCanText(head + "0 1 2 1 1 0"), 0);
    EXPECT_FALSE(svtRecord.neutralInUse());
}

// RPM ID 0 clears the RPM bit 0x04, and with no neutral group the neutral bit 0x10 is cleared too:
// 0x1F becomes 0x0B, keeping own numbering, speed and brake.
TEST_F(CanText, RpmInUseFollowsItsId) {
    svtRecord.setCanFlags(0x1F);
    ASSERT_EQ(SvtParseCanText("500 781 63 48 1 0.01 0 0 63 48 1 0.13 0 520 25 25 1 1 -20"), 0);
    EXPECT_EQ(svtRecord.canFlags(), 0x0B);
}

// Besides the factor scaling, offsets are stored halved and cut toward zero: -21 → -10, 21.9 → 10,
// -1 → 0. 300 halves to 150, which is then held in the int8 byte as cast. RPM factor 64 gives
// 65536, which keeps 16 bits as 0.
TEST_F(CanText, OffsetsAndFactors) {
    const struct {
        const char* speed;
        const char* rpm;
        int8_t speedHalf, rpmHalf;
        uint16_t speedRes, rpmRes;
    } cases[] = {
        {"0.01 -21", "0.25 21", -10, 10, 164, 256},
        {"1 21.9", "1 -21.9", 10, -10, 16384, 1024},
        {"-0.5 -1", "64 1", 0, 0, static_cast<uint16_t>(-8191), 0}, // kept to 16 bits
        {".5 300", "1. -300", static_cast<int8_t>(150), static_cast<int8_t>(-150), 8192, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " / " + c.rpm);
        svtRecord = T_SVT_REC{};
        const std::string text = std::string("250 781 7 0 0 ") + c.speed + " 520 7 0 0 " + c.rpm +
                                 " 520 1 1 0 1 0";
        ASSERT_EQ(SvtParseCanText(text), 0);
        EXPECT_EQ(svtRecord.baudCode(), 1);
        EXPECT_EQ(svtRecord.speedOffsetHalf(), c.speedHalf);
        EXPECT_EQ(svtRecord.rpmOffsetHalf(), c.rpmHalf);
        EXPECT_EQ(svtRecord.speedSignal().res(), c.speedRes);
        EXPECT_EQ(svtRecord.rpmSignal().res(), c.rpmRes);
        EXPECT_EQ(svtRecord.speedSignal().msb(), 7); // MODE 0: taken as they are
        EXPECT_EQ(svtRecord.speedSignal().lsb(), 0);
    }
}

// The parse writes only the CAN section from 0x2C to 0x4E, the two offset halves at 0x54 and 0x55,
// and byte 0x24. The check value at 0x56 is left as it was, not refreshed.
TEST_F(CanText, BytesOutsideTheNamedOnesKeepTheirValues) {
    const T_SVT_REC before = DistinctRecord();
    svtRecord = before;
    ASSERT_EQ(SvtParseCanText(kExample), 0);
    for (int i = 0; i < kSvtSize; ++i) {
        const bool named = (i >= 0x2C && i <= 0x4E) || i == 0x54 || i == 0x55 || i == 0x24;
        if (!named) {
            EXPECT_EQ(svtRecord.image[i], before.image[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(svtRecord.image[0x24], before.image[0x24] | 0x84);
    // Only the low nibble of the second flag byte is set by the parse; its high nibble keeps the
    // earlier value.
    EXPECT_EQ(svtRecord.canFlags2() & 0xF0, before.canFlags2() & 0xF0);
}

} // namespace
