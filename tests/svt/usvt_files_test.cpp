/*
 * Exercises SvtLoadFile and SvtSaveFile on three file kinds, told apart by a case-sensitive
 * extension: .svt parameter files, .ccs files carrying an old-form image, and .msg files carrying
 * four CAN signal entries. Helpers build each file byte by byte with its CRCs, so a test can
 * corrupt a single byte and expect the load to be refused. A successful load writes the global
 * svtRecord with a fresh check value and usually sets SvtOrigin, while a refused load leaves both
 * untouched. The keep-CAN argument preserves the current CAN section. The last test loads the
 * shipped default parameter set under two codeword keys.
 */
#include "svt/Usvt.h"

#include "SvtTestSupport.h"
#include "module/Uxtea.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

#include <functional>

namespace {

using Files = SvtTest;

std::string Bytes(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Low byte first, the order used for the file version and CRC fields built here.
void AppendLE(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

uint16_t Crc(const std::string& s, size_t from, size_t count) {
    return SvtCrc16(reinterpret_cast<const uint8_t*>(s.data()) + from, static_cast<unsigned>(count));
}

// A .svt file as the format lays it out, from a plain 88-byte image.
std::string SvtFile(uint16_t version, const uint8_t* plain, uint8_t sig0 = 0x08) {
    // Versions 0x1228 and 0x1206 carry all 88 image bytes, while 0x1227 and 0x1226 carry only 82.
    // 0x1227 and 0x1228 are enciphered in their first 72 bytes.
    const bool full = version == 0x1228 || version == 0x1206;
    const bool enciphered = version == 0x1227 || version == 0x1228;
    uint8_t image[kSvtSize];
    std::memcpy(image, plain, kSvtSize);
    if (enciphered) EncodeBuffer(image, 72, image);
    std::string f;
    f += static_cast<char>(sig0);
    f += '\x20';
    AppendLE(f, version);
    f += std::string("\x00\x00\x4B", 3);
    f += Bytes(image, full ? 88 : 82);
    // The header CRC covers the 7 header bytes and the image: 95 bytes for a full file, 89 for an
    // 82-byte one.
    AppendLE(f, Crc(f, 0, f.size()));
    const size_t block = f.size();
    // The reserved block is 1951 bytes, so a full file is 7 + 88 + 2 + 1951 + 2 = 2050 bytes and
    // an old one 2044.
    for (int i = 0; i < 1951; ++i) f += static_cast<char>(i * 13);
    // Only the first 159 reserved bytes are covered, matching the low 8 bits of the count that
    // SvtCrc16 keeps: 1951 = 7 × 256 + 159.
    AppendLE(f, Crc(f, block, 159));
    return f;
}

// Seven header bytes, an 82-byte old-form image and a CRC over those 89 bytes, 91 bytes in all.
std::string CcsFile(const uint8_t* oldImage) {
    std::string f("1A\x01\x01\x00\x00\x00", 7);
    f += Bytes(oldImage, 82);
    AppendLE(f, Crc(f, 0, 89));
    return f;
}

// One .msg entry as MsgFile lays it out in 14 bytes: inUse at 0, the ID little-endian at 1–4, msb
// at 7, lsb at 8 and res little-endian at 9–10. The other bytes are 0x77 filler.
struct MsgEntry {
    uint8_t inUse;
    uint32_t id;
    uint8_t msb, lsb;
    uint16_t res;
};

// A version byte, a numbering byte, then four entries, 58 bytes in all; entry n goes to signal
// index n.
std::string MsgFile(uint8_t version, uint8_t ownNumbering, const MsgEntry (&e)[4]) {
    std::string f;
    f += static_cast<char>(version);
    f += static_cast<char>(ownNumbering);
    for (const MsgEntry& m : e) {
        std::string entry(14, '\x77');
        entry[0] = static_cast<char>(m.inUse);
        for (int i = 0; i < 4; ++i) entry[1 + i] = static_cast<char>(m.id >> (8 * i));
        entry[7] = static_cast<char>(m.msb);
        entry[8] = static_cast<char>(m.lsb);
        entry[9] = static_cast<char>(m.res & 0xFF);
        entry[10] = static_cast<char>(m.res >> 8);
        f += entry;
    }
    return f;
}

// A record after a load: the check value the load leaves is fresh.
T_SVT_REC Checked(T_SVT_REC r) {
    r.refreshCheckValue();
    return r;
}

TEST_F(Files, EveryVersionReads) {
    TempDir dir;
    const T_SVT_REC plain = DistinctRecord();
    const struct {
        uint16_t version;
        uint8_t sig0;
        uint8_t origin;
    } cases[] = {{0x1228, 0x08, 2}, {0x1206, 0x08, 1}, {0x1227, 0x11, 2}, {0x1226, 0x08, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        T_SVT_REC previous;
        previous.setP21(0x4242);
        svtRecord = previous;
        SvtOrigin = 0;
        const std::string path = dir.file("v.svt");
        WriteFile(path, SvtFile(c.version, plain.image, c.sig0));
        ASSERT_TRUE(SvtLoadFile(path, false));
        EXPECT_EQ(SvtOrigin, c.origin);
        T_SVT_REC expected = plain;
        if (c.version == 0x1226 || c.version == 0x1227) {
            // 82-byte image: P21 is not in the file, the offsets read as 0.
            expected.setP21(0x4242);
            expected.setSpeedOffsetHalf(0);
            expected.setRpmOffsetHalf(0);
        }
        ExpectSameImage(svtRecord.image, Checked(expected).image);
    }
}

TEST_F(Files, SaveThenLoadReproducesTheRecord) {
    TempDir dir;
    const T_SVT_REC r = DistinctRecord();
    svtRecord = r;
    const std::string path = dir.file("model.svt");
    ASSERT_TRUE(SvtSaveFile(path));
    const std::string file = ReadFile(path);
    // Save writes the enciphered 0x1228 layout, 2050 bytes.
    ASSERT_EQ(file.size(), 2050u);
    EXPECT_EQ(file.substr(0, 7), std::string("\x08\x20\x28\x12\x00\x00\x4B", 7));
    // The stored image is enciphered in its first 72 bytes only.
    EXPECT_NE(file.substr(7, 72), Bytes(r.image, 72));
    // Save sets the image marker in the record it stores and refreshes the check value, so the
    // plain tail from byte 72 is that of the marked record.
    T_SVT_REC marked = r;
    marked.setImageMarker(true);
    marked.refreshCheckValue();
    EXPECT_EQ(file.substr(79, 16), Bytes(marked.image + 72, 16));
    // The header CRC sits at bytes 95–96, low byte first, and covers the 95 bytes before it.
    EXPECT_EQ(SvtCrc16(reinterpret_cast<const uint8_t*>(file.data()), 95),
              static_cast<uint16_t>(uint8_t(file[95]) | uint8_t(file[96]) << 8));

    svtRecord = T_SVT_REC{};
    ASSERT_TRUE(SvtLoadFile(path, false));
    EXPECT_EQ(SvtOrigin, 2);
    ExpectSameImage(svtRecord.image, marked.image);
}

TEST_F(Files, SaveReplacesAnOldFileWholeAndFailsWithoutAFolder) {
    TempDir dir;
    const std::string path = dir.file("model.svt");
    // A longer existing file must end up at the new size, not keep its old tail.
    WriteFile(path, std::string(5000, 'x'));
    ASSERT_TRUE(SvtSaveFile(path));
    EXPECT_EQ(ReadFile(path).size(), 2050u);
    // A missing folder is not created, and save reports false.
    EXPECT_FALSE(SvtSaveFile(dir.file("missing/model.svt")));
}

TEST_F(Files, ReservedBlockAfterByte159IsNotChecked) {
    TempDir dir;
    const T_SVT_REC r = DistinctRecord();
    std::string f = SvtFile(0x1228, r.image);
    // Byte 159 of the reserved block and its last byte lie outside the 159 bytes the block CRC
    // covers, so flipping them still loads, as do bytes after the file's end.
    f[97 + 159] ^= 0x5A;
    f[97 + 1950] ^= 0x01;
    const std::string path = dir.file("a.svt");
    WriteFile(path, f + "trailing bytes are ignored");
    EXPECT_TRUE(SvtLoadFile(path, false));
    // Byte 158 is covered, so this flip fails the block CRC.
    f[97 + 158] ^= 0x01;
    WriteFile(path, f);
    EXPECT_FALSE(SvtLoadFile(path, false));
}

// With the stored own-numbering flag clear, the load converts each signal's bit positions (63/48 →
// 0/15, 25/25 → 33/33) and sets the flag.
TEST_F(Files, BitPositionsInTheOtherNumberingAreConverted) {
    TempDir dir;
    T_SVT_REC r = DistinctRecord();
    r.setCanOwnNumbering(false);
    r.speedSignal().setMsb(63);
    r.speedSignal().setLsb(48);
    r.brakeSignal().setMsb(25);
    r.brakeSignal().setLsb(25);
    const std::string path = dir.file("a.svt");
    WriteFile(path, SvtFile(0x1206, r.image));
    ASSERT_TRUE(SvtLoadFile(path, false));
    EXPECT_TRUE(svtRecord.canOwnNumbering());
    EXPECT_EQ(svtRecord.speedSignal().msb(), 0);
    EXPECT_EQ(svtRecord.speedSignal().lsb(), 15);
    EXPECT_EQ(svtRecord.brakeSignal().msb(), 33);
    EXPECT_EQ(svtRecord.brakeSignal().lsb(), 33);
}

TEST_F(Files, KeepCanKeepsTheCurrentCanDataAndTakesTheFileFunctionBits) {
    TempDir dir;
    T_SVT_REC file = DistinctRecord();
    file.setCanFlags(0xA1);
    T_SVT_REC current;
    current.speedSignal().setId(781);
    current.setBaudCode(4);
    current.setCanFlags(0x5F);
    svtRecord = current;
    const std::string path = dir.file("a.svt");
    WriteFile(path, SvtFile(0x1228, file.image));
    ASSERT_TRUE(SvtLoadFile(path, true));
    EXPECT_EQ(svtRecord.speedSignal().id(), 781u);
    EXPECT_EQ(svtRecord.baudCode(), 4);
    // With keepCan the current CAN data stays, but the top three flag bits come from the file:
    // (0xA1 & 0xE0) | (0x5F & 0x1F) = 0xBF.
    EXPECT_EQ(svtRecord.canFlags(), 0xBF);
    EXPECT_EQ(svtRecord.P00(), file.P00());
    EXPECT_EQ(svtRecord.P20(), file.P20());
}

TEST_F(Files, CcsTakesTheOldImage) {
    TempDir dir;
    const T_SVT_REC before = DistinctRecord();
    T_SVT_REC old;
    for (int i = 0; i < kSvtSize; ++i) old.image[i] = static_cast<uint8_t>(0x90 + i);
    old.setCmType(true);
    old.setOemCode(7);
    old.setGain(3);
    old.setABD(1);
    // The old form checks when P20 holds the CRC of the first 0x50 bytes.
    old.setP20(SvtCrc16(old.image, 0x50));
    const std::string path = dir.file("a.ccs");

    svtRecord = before;
    SvtOrigin = 3;
    WriteFile(path, CcsFile(old.image));
    ASSERT_TRUE(SvtLoadFile(path, true));
    // A .ccs load leaves SvtOrigin as it was.
    EXPECT_EQ(SvtOrigin, 3);
    // The correction that SvtSetImage applies to a standard switch turns OEM code 7 into 6.
    EXPECT_EQ(svtRecord.oemCode(), 6u);
    old.setOemCode(6);
    ExpectSameImage(svtRecord.image, old.image, kSvtOldSize);
    // Bytes past kSvtOldSize keep the record's earlier values.
    ExpectSameImage(svtRecord.image + kSvtOldSize, before.image + kSvtOldSize, kSvtSize - kSvtOldSize);

    // Sound framing around an inner image that does not check: read, nothing taken.
    svtRecord = before;
    old.image[3] ^= 1;
    WriteFile(path, CcsFile(old.image));
    EXPECT_TRUE(SvtLoadFile(path, false));
    ExpectSameImage(svtRecord.image, before.image);
}

TEST_F(Files, MsgTakesTheFourSignals) {
    TempDir dir;
    const T_SVT_REC before = DistinctRecord();
    const MsgEntry entries[4] = {{1, 781, 63, 48, 0x1234}, {0, 520, 7, 0, 0x0085},
                                 {1, 0x12345678, 25, 25, 0xEC01}, {3, 840, 27, 27, 0x0001}};
    const std::string path = dir.file("a.msg");
    for (uint8_t ownNumbering : {0, 1}) {
        SCOPED_TRACE(int(ownNumbering));
        svtRecord = before;
        WriteFile(path, MsgFile(0x12, ownNumbering, entries));
        ASSERT_TRUE(SvtLoadFile(path, true));
        EXPECT_EQ(SvtOrigin, 1);
        T_SVT_REC expected = before;
        // inUse bytes 1, 0, 1 and 3 give own numbering, speed, brake and neutral but not RPM: 0x01
        // | 0x02 | 0x08 | 0x10 = 0x1B, so the nonzero 3 also counts as in use. The second flag
        // byte keeps only the image marker in its low nibble.
        expected.setCanFlags(static_cast<uint8_t>((before.canFlags() & 0xE0) | 0x1B));
        expected.setCanFlags2(static_cast<uint8_t>((before.canFlags2() & 0xF0) | 0x01));
        for (int n = 0; n < 4; ++n) {
            // The signal returned refers to expected.image, so its setters write into expected.
            SvtSignal s = expected.signal(static_cast<SvtSignalIndex>(n));
            uint8_t msb = entries[n].msb, lsb = entries[n].lsb;
            // Numbering byte 0 means the file's positions are converted, while 1 takes them as
            // they are.
            if (!ownNumbering) SvtSwapBitPositions(msb, lsb);
            s.setId(entries[n].id);
            s.setMsb(msb);
            s.setLsb(lsb);
            s.setRes(entries[n].res);
        }
        ExpectSameImage(svtRecord.image, Checked(expected).image);
    }
    EXPECT_EQ(svtRecord.speedSignal().msb(), 63);
    // Brake res 0xEC01 shares bytes 6–7 with offset and switch resolution, so the offset reads
    // back as 0xEC, that is -20.
    EXPECT_EQ(svtRecord.brakeSignal().offset(), -20);
}

// Bad files of every kind are refused and change nothing.
TEST_F(Files, BadFilesAreRefusedAndChangeNothing) {
    TempDir dir;
    const T_SVT_REC r = DistinctRecord();
    const std::string svt = SvtFile(0x1228, r.image);
    const std::string old = SvtFile(0x1226, r.image);
    const std::string ccs = CcsFile(r.image);
    const MsgEntry e[4] = {{1, 1, 2, 3, 4}, {1, 1, 2, 3, 4}, {1, 1, 2, 3, 4}, {1, 1, 2, 3, 4}};
    const std::string msg = MsgFile(0x11, 1, e);
    auto flip = [](std::string s, size_t at) {
        s[at] ^= 0x01;
        return s;
    };
    auto withVersion = [](std::string s, uint16_t v) {
        s[2] = static_cast<char>(v & 0xFF);
        s[3] = static_cast<char>(v >> 8);
        return s;
    };
    // A full file relabelled old reaches its CRC at the wrong place, and an old file relabelled
    // full runs short. Extensions are matched case-sensitively and in full.
    const struct {
        const char* name;
        std::string file;
        std::string data;
    } cases[] = {
        {"empty svt", "a.svt", ""},
        {"svt of 3 bytes", "a.svt", svt.substr(0, 3)},
        {"svt header only", "a.svt", svt.substr(0, 97)},
        {"svt one byte short", "a.svt", svt.substr(0, 2049)},
        {"old svt one byte short", "a.svt", old.substr(0, 2043)},
        {"current svt labelled old fails its CRC", "a.svt", withVersion(svt, 0x1226)},
        {"old svt labelled current is short", "a.svt", withVersion(old, 0x1228)},
        {"unknown version", "a.svt", withVersion(svt, 0x1229)},
        {"wrong signature", "a.svt", flip(svt, 0)},
        {"wrong signature second byte", "a.svt", flip(svt, 1)},
        {"image byte changed", "a.svt", flip(svt, 40)},
        {"header CRC changed", "a.svt", flip(svt, 96)},
        {"block CRC changed", "a.svt", flip(svt, 2049)},
        {"reserved block changed early", "a.svt", flip(svt, 97)},
        {"ccs short", "a.ccs", ccs.substr(0, 90)},
        {"ccs signature", "a.ccs", flip(ccs, 1)},
        {"ccs marker bytes", "a.ccs", flip(ccs, 3)},
        {"ccs file CRC", "a.ccs", flip(ccs, 90)},
        {"ccs body", "a.ccs", flip(ccs, 50)},
        {"msg version", "a.msg", flip(msg, 0)},
        {"msg empty", "a.msg", ""},
        {"msg one entry short", "a.msg", msg.substr(0, 57)},
        {"upper-case ending", "a.SVT", svt},
        {"unknown ending", "a.svtx", svt},
        {"no ending", "svt", svt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        svtRecord = r;
        SvtOrigin = 3;
        const std::string path = dir.file(c.file);
        WriteFile(path, c.data);
        // Both keepCan settings must refuse the same files.
        EXPECT_FALSE(SvtLoadFile(path, false));
        EXPECT_FALSE(SvtLoadFile(path, true));
        EXPECT_EQ(SvtOrigin, 3);
        ExpectSameImage(svtRecord.image, r.image);
        std::remove(path.c_str());
    }
    EXPECT_FALSE(SvtLoadFile(dir.file("missing.svt"), false));
    EXPECT_FALSE(SvtLoadFile(dir.path() + "/.svt", false)); // a folder could be named so
    EXPECT_FALSE(SvtLoadFile("", false));
    ExpectSameImage(svtRecord.image, r.image);
}

TEST_F(Files, ShippedDefaultParameterSet) {
    const std::string path = std::string(MR561_SOURCE_DIR) + "/config/SVT/default.svt";
    // Stored plain (version 0x1206): another deployment's codeword key reads
    // the same parameter set, so a changed key cannot turn it into garbage.
    const std::string bytes = ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(2, 2), std::string("\x06\x12", 2));
    DeploymentValues other = DefaultDeployment();
    other.codewordKey = "0123456789ABCDEF";
    SetDeployment(other);
    const bool loadedWithOtherKey = SvtLoadFile(path, false);
    uint8_t withOtherKey[kSvtSize];
    SvtGetImage(withOtherKey);
    // The default deployment is restored before any ASSERT, since a failed ASSERT returns at once
    // and would leave the other key set for later tests.
    SetDeployment(DefaultDeployment());
    ASSERT_TRUE(loadedWithOtherKey);
    ASSERT_TRUE(SvtLoadFile(path, false));
    EXPECT_EQ(SvtOrigin, 1);
    ExpectSameImage(withOtherKey, svtRecord.image);
    EXPECT_EQ(ReadFile(path).size(), 2050u);
    const T_SVT_REC& r = svtRecord;
    EXPECT_EQ(r.pedalType(), 0u);
    EXPECT_EQ(r.P00(), 10);
    EXPECT_EQ(r.P01(), 55);
    EXPECT_EQ(r.P10(), 10);
    EXPECT_EQ(r.P11(), 55);
    EXPECT_FALSE(SvtPedalIsSet());
    // The stored check value is the CRC of the first 0x56 bytes.
    EXPECT_EQ(r.checkValue(), SvtCrc16(r.image, 0x56));
    // These raw values are the same ones the firmware-defaults test expects for 90, 70 and 50.
    EXPECT_EQ(SvtRawToSpeed(r.cruiseMem1(), false), 90);
    EXPECT_EQ(SvtRawToSpeed(r.cruiseMem2(), false), 70);
    EXPECT_EQ(SvtRawToSpeed(r.cruiseMem3(), false), 50);
    EXPECT_EQ(SvtRawToSpeed(r.limiterMem1(), false), 90);
    EXPECT_EQ(SvtRawToSpeed(r.limiterMem2(), false), 70);
    EXPECT_EQ(SvtRawToSpeed(r.limiterMem3(), false), 50);
    EXPECT_GE(SvtRawToSpeed(r.alertSpeed(), false), 250); // alert disabled
    EXPECT_LT(r.rpmLimitHundreds(), 15u);                 // RPM limit disabled
    EXPECT_EQ(r.baudCode(), SvtBaudToCode(500));
    EXPECT_EQ(r.canFlags() & 0x1E, 0); // no CAN signals
    EXPECT_TRUE(r.canOwnNumbering());
    for (int n = 0; n < 4; ++n) EXPECT_EQ(r.signal(static_cast<SvtSignalIndex>(n)).id(), 0u);
}

} // namespace
