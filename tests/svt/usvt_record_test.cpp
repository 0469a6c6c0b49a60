/*
 * Tests the T_SVT_REC record and the free functions that work on it. Covered are the CRC, the bit
 * layout of every accessor and signal record, image import and export with their corrections, and
 * the conversions of bit positions, baud codes, speeds and resolution form. TEST_F cases go
 * through the global svtRecord, which the SvtTest fixture zeroes together with SvtOrigin before
 * each test; TEST cases use local data only. The field table maps each getter to its first byte
 * and bit masks in the 88-byte image, so it also records the layout the other tests rely on.
 */
#include "svt/Usvt.h"

#include "SvtTestSupport.h"

#include <functional>
#include <vector>

namespace {

using Record = SvtTest;

// Only the low 8 bits of the count are used: 1951 gives the same CRC as 159, and 256 the same as
// 0, which returns the initial 0xFFFF. The nine digits give 0x29B1.
TEST(SvtCrc, CheckValueAndEightBitCount) {
    const uint8_t check[] = "123456789";
    EXPECT_EQ(SvtCrc16(check, 9), 0x29B1);
    EXPECT_EQ(SvtCrc16(check, 0), 0xFFFF);
    std::vector<uint8_t> data(2000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(SvtCrc16(data.data(), 1951), SvtCrc16(data.data(), 159));
    EXPECT_EQ(SvtCrc16(data.data(), 256), 0xFFFF);
    EXPECT_NE(SvtCrc16(data.data(), 159), SvtCrc16(data.data(), 158));
}

// Each accessor writes only its own bits: set to its largest value on a zero
// record, then to 0 on a record of all ones.
struct FieldCase {
    const char* name;
    std::function<void(T_SVT_REC&, unsigned)> set;
    std::function<unsigned(const T_SVT_REC&)> get;
    // max is written into a zero record and must read back exactly; offset is the first image byte
    // the field uses, and mask lists the bits it owns there byte by byte.
    unsigned max;
    int offset;
    std::vector<uint8_t> mask;
};

// Signed getters are read through uint8_t, so an int8 offset half set to 0xFF reads back as 255
// and matches max.
template <class T>
unsigned AsUnsigned(T v) {
    if constexpr (std::is_signed_v<T>) return static_cast<uint8_t>(v);
    else return static_cast<unsigned>(v);
}

// The setter lambda casts the unsigned test value to the getter's return type, so bool and int8
// fields take 1 or 0xFF as written.
#define FIELD(getter, setter, max, off, ...)                                          \
    FieldCase {                                                                       \
        #getter, [](T_SVT_REC& r, unsigned v) { r.setter(static_cast<decltype(r.getter())>(v)); }, \
            [](const T_SVT_REC& r) { return AsUnsigned(r.getter()); }, max, off, { __VA_ARGS__ } \
    }

TEST(SvtFields, EachAccessorOwnsExactlyItsBits) {
    // 16-bit fields span two bytes, and gain spans the low nibble of 0x0F and the low two bits of
    // 0x10. Some fields share bytes, such as cruiseMem2 and onOff2Upper at 0x18, and each is
    // checked on its own.
    const std::vector<FieldCase> cases = {
        FIELD(pedalType, setPedalType, 7, 0x00, 0x07),
        FIELD(P00, setP00, 0xFFFF, 0x01, 0xFF, 0xFF),
        FIELD(P01, setP01, 0xFFFF, 0x03, 0xFF, 0xFF),
        FIELD(P10, setP10, 0xFFFF, 0x05, 0xFF, 0xFF),
        FIELD(P11, setP11, 0xFFFF, 0x07, 0xFF, 0xFF),
        FIELD(rpmlTolSpeedRange, setRpmlTolSpeedRange, 15, 0x09, 0x0F),
        FIELD(rpmlPedalOutputRate, setRpmlPedalOutputRate, 15, 0x09, 0xF0),
        FIELD(limiterMem3, setLimiterMem3, 0xFFFF, 0x0A, 0xFF, 0xFF),
        FIELD(NF, setNF, 0xFFFF, 0x0C, 0xFF, 0xFF),
        FIELD(NS, setNS, 63, 0x0E, 0x3F),
        FIELD(RNS, setRNS, 3, 0x0E, 0xC0),
        FIELD(gain, setGain, 63, 0x0F, 0x0F, 0x03),
        FIELD(init, setInit, 15, 0x0F, 0xF0),
        FIELD(AR, setAR, 3, 0x10, 0x0C),
        FIELD(tapStep, setTapStep, 7, 0x10, 0x70),
        FIELD(savior, setSavior, 1, 0x10, 0x80),
        FIELD(ABD, setABD, 255, 0x11, 0xFF),
        FIELD(rpmLimitRest, setRpmLimitRest, 255, 0x12, 0xFF),
        FIELD(cmType, setCmType, 1, 0x14, 0x01),
        FIELD(cmToggleType, setCmToggleType, 1, 0x14, 0x02),
        FIELD(oemCode, setOemCode, 7, 0x14, 0x1C),
        FIELD(buzzerCruise, setBuzzerCruise, 1, 0x14, 0x20),
        FIELD(buzzerLimiter, setBuzzerLimiter, 1, 0x14, 0x40),
        FIELD(nssf, setNssf, 1, 0x14, 0x80),
        FIELD(softwareLock, setSoftwareLock, 1, 0x15, 0x08),
        FIELD(cruiseMem1, setCruiseMem1, 0xFFFF, 0x16, 0xFF, 0xFF),
        FIELD(cruiseMem2, setCruiseMem2, 0xFFFF, 0x18, 0xFF, 0xFF),
        FIELD(cruiseMem3, setCruiseMem3, 0xFFFF, 0x1A, 0xFF, 0xFF),
        FIELD(onOff2Upper, setOnOff2Upper, 255, 0x18, 0xFF),
        FIELD(onOff2Lower, setOnOff2Lower, 255, 0x1A, 0xFF),
        FIELD(rpmSafetyOff, setRpmSafetyOff, 1, 0x24, 0x01),
        FIELD(manualGearbox, setManualGearbox, 1, 0x24, 0x08),
        FIELD(setAccButton, setSetAccButton, 1, 0x24, 0x20),
        FIELD(alertSpeed, setAlertSpeed, 0xFFFF, 0x25, 0xFF, 0xFF),
        FIELD(limiterMem1, setLimiterMem1, 0xFFFF, 0x27, 0xFF, 0xFF),
        FIELD(limiterMem2, setLimiterMem2, 0xFFFF, 0x29, 0xFF, 0xFF),
        FIELD(rpmLimitHundreds, setRpmLimitHundreds, 63, 0x2B, 0x3F),
        FIELD(rpmLimitOption, setRpmLimitOption, 1, 0x2B, 0x40),
        FIELD(fixSpeedAlert, setFixSpeedAlert, 1, 0x2B, 0x80),
        FIELD(canFlags, setCanFlags, 255, 0x2C, 0xFF),
        FIELD(canOwnNumbering, setCanOwnNumbering, 1, 0x2C, 0x01),
        FIELD(speedInUse, setSpeedInUse, 1, 0x2C, 0x02),
        FIELD(rpmInUse, setRpmInUse, 1, 0x2C, 0x04),
        FIELD(brakeInUse, setBrakeInUse, 1, 0x2C, 0x08),
        FIELD(neutralInUse, setNeutralInUse, 1, 0x2C, 0x10),
        FIELD(speedLimiterFunction, setSpeedLimiterFunction, 1, 0x2C, 0x20),
        FIELD(limiterOverride, setLimiterOverride, 1, 0x2C, 0x40),
        FIELD(alertSoundOnly, setAlertSoundOnly, 1, 0x2C, 0x80),
        FIELD(canFlags2, setCanFlags2, 255, 0x4D, 0xFF),
        FIELD(imageMarker, setImageMarker, 1, 0x4D, 0x01),
        FIELD(speedOffsetValid, setSpeedOffsetValid, 1, 0x4D, 0x02),
        FIELD(rpmOffsetValid, setRpmOffsetValid, 1, 0x4D, 0x04),
        FIELD(multiplyForm, setMultiplyForm, 1, 0x4D, 0x08),
        FIELD(baudCode, setBaudCode, 255, 0x4E, 0xFF),
        FIELD(mtoTolSpeedRange, setMtoTolSpeedRange, 15, 0x4F, 0xF0),
        FIELD(P20, setP20, 0xFFFF, 0x50, 0xFF, 0xFF),
        FIELD(P21, setP21, 0xFFFF, 0x52, 0xFF, 0xFF),
        FIELD(speedOffsetHalf, setSpeedOffsetHalf, 0xFF, 0x54, 0xFF),
        FIELD(rpmOffsetHalf, setRpmOffsetHalf, 0xFF, 0x55, 0xFF),
        FIELD(checkValue, setCheckValue, 0xFFFF, 0x56, 0xFF, 0xFF),
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        T_SVT_REC zero;
        c.set(zero, c.max);
        EXPECT_EQ(c.get(zero), c.max);
        T_SVT_REC ones;
        std::memset(ones.image, 0xFF, kSvtSize);
        c.set(ones, 0);
        EXPECT_EQ(c.get(ones), 0u);
        // Every byte outside the mask must stay 0 in the zero record and 0xFF in the ones record,
        // so a setter that touches a neighbour's bits fails here.
        for (int i = 0; i < kSvtSize; ++i) {
            const int k = i - c.offset;
            const uint8_t m = (k >= 0 && k < static_cast<int>(c.mask.size())) ? c.mask[k] : 0;
            EXPECT_EQ(zero.image[i], m) << "byte " << i;
            EXPECT_EQ(ones.image[i], static_cast<uint8_t>(~m)) << "byte " << i;
        }
    }
}

// Each signal record is 8 bytes: a big-endian 32-bit ID, msb, lsb and a big-endian 16-bit res. For
// a switch signal the last two bytes hold offset then switch resolution. Records start at 0x2D for
// speed, 0x35 for RPM, 0x3D for brake and 0x45 for neutral; neutral ID 840 is 00 00 03 48.
TEST(SvtFields, SignalRecordsAndOemWindows) {
    T_SVT_REC r;
    r.speedSignal().setId(0x12345678);
    r.speedSignal().setMsb(7);
    r.speedSignal().setLsb(0);
    r.speedSignal().setRes(0xABCD);
    r.neutralSignal().setId(840);
    r.neutralSignal().setOffset(-20);
    r.neutralSignal().setSwitchRes(3);
    r.setOemWindowUpper(kOemOnOff, 0x99);
    r.setOemWindowLower(kOemSet, 0x11);
    const uint8_t speed[8] = {0x12, 0x34, 0x56, 0x78, 7, 0, 0xAB, 0xCD};
    ExpectSameImage(r.image + 0x2D, speed, 8);
    const uint8_t neutral[8] = {0, 0, 0x03, 0x48, 0, 0, 0xEC, 3};
    ExpectSameImage(r.image + 0x45, neutral, 8);
    // The upper window of kOemOnOff is byte 0x22 and the lower window of kOemSet is byte 0x1D.
    EXPECT_EQ(r.image[0x22], 0x99);
    EXPECT_EQ(r.image[0x1D], 0x11);
    const T_SVT_REC& c = r;
    EXPECT_EQ(c.neutralSignal().offset(), -20);
    EXPECT_EQ(c.speedSignal().res(), 0xABCD);
    EXPECT_EQ(c.signal(kSvtRpm).bytes(), r.image + 0x35);
    EXPECT_EQ(c.signal(kSvtBrake).bytes(), r.image + 0x3D);
}

// Exporting even a zero record sets the image marker (bit 0 of 0x4D) and stores the CRC of the
// first 86 bytes, high byte first, in bytes 86–87. This happens in both the output and svtRecord
// itself.
TEST_F(Record, GetImageOfZeroRecordSetsMarkerAndCheckValue) {
    uint8_t image[kSvtSize];
    SvtGetImage(image);
    uint8_t expected[kSvtSize] = {};
    expected[0x4D] = 0x01;
    const uint16_t crc = SvtCrc16(expected, 86);
    expected[86] = static_cast<uint8_t>(crc >> 8);
    expected[87] = static_cast<uint8_t>(crc);
    ExpectSameImage(image, expected);
    ExpectSameImage(svtRecord.image, expected);
}

TEST_F(Record, SetImageTakesTheCurrentForm) {
    T_SVT_REC r = DistinctRecord();
    // A record whose check value matches is taken whole, and the result is 0.
    ASSERT_EQ(SvtSetImage(r.image), 0);
    ExpectSameImage(svtRecord.image, r.image);
}

TEST_F(Record, SetImageTakesAnOldImageIntoItsFirst82Bytes) {
    T_SVT_REC before = DistinctRecord();
    svtRecord = before;
    T_SVT_REC old;
    for (int i = 0; i < kSvtSize; ++i) old.image[i] = static_cast<uint8_t>(0xA0 ^ i);
    old.setGain(0x05);
    old.setABD(9);
    old.setCmType(false);
    old.setP20(SvtCrc16(old.image, 0x50));
    // The flip makes the current-form check fail, so the old path, which matches on P20, is taken.
    old.image[0x56] ^= 0xFF; // current form does not check
    ASSERT_EQ(SvtSetImage(old.image), 0);
    // Only kSvtOldSize bytes are copied; the rest keep svtRecord's earlier values.
    ExpectSameImage(svtRecord.image, old.image, kSvtOldSize);
    ExpectSameImage(svtRecord.image + kSvtOldSize, before.image + kSvtOldSize, kSvtSize - kSvtOldSize);
}

TEST_F(Record, SetImageRefusesWhenNeitherFormChecks) {
    T_SVT_REC before = DistinctRecord();
    svtRecord = before;
    T_SVT_REC bad = DistinctRecord();
    bad.image[0x20] ^= 1;
    // After the flip neither check matches, so the result is 1 and nothing is written.
    EXPECT_EQ(SvtSetImage(bad.image), 1);
    ExpectSameImage(svtRecord.image, before.image);
}

// Each correction applies whichever form the image arrives in. ABD 61 becomes 100 with AR forced
// to 3. Gain values whose top two bits are 2 or 3 have them cleared (50 = 0x32 → 2, 0x25 → 5),
// while top bits 1 stay. OEM code 7 becomes 6 only when cmType is set.
TEST_F(Record, SetImageCorrections) {
    struct Case {
        const char* name;
        std::function<void(T_SVT_REC&)> change;
        std::function<void(const T_SVT_REC&)> expect;
    };
    const Case cases[] = {
        {"ABD 61 becomes 100 with AR 3",
         [](T_SVT_REC& r) { r.setABD(61); r.setAR(1); },
         [](const T_SVT_REC& r) { EXPECT_EQ(r.ABD(), 100); EXPECT_EQ(r.AR(), 3u); }},
        {"gain high bits 3 read as 0",
         [](T_SVT_REC& r) { r.setGain(50); },
         [](const T_SVT_REC& r) { EXPECT_EQ(r.gain(), 2u); }},
        {"gain high bits 2 read as 0",
         [](T_SVT_REC& r) { r.setGain(0x25); },
         [](const T_SVT_REC& r) { EXPECT_EQ(r.gain(), 5u); }},
        {"gain high bits 1 stay",
         [](T_SVT_REC& r) { r.setGain(0x1F); },
         [](const T_SVT_REC& r) { EXPECT_EQ(r.gain(), 0x1Fu); }},
        {"standard switch with OEM code 7 becomes 6",
         [](T_SVT_REC& r) { r.setCmType(true); r.setOemCode(7); },
         [](const T_SVT_REC& r) { EXPECT_EQ(r.oemCode(), 6u); }},
        {"OEM switch keeps code 7",
         [](T_SVT_REC& r) { r.setCmType(false); r.setOemCode(7); },
         [](const T_SVT_REC& r) { EXPECT_EQ(r.oemCode(), 7u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool oldForm : {false, true}) {
            SCOPED_TRACE(oldForm ? "old image" : "current image");
            svtRecord = T_SVT_REC{};
            T_SVT_REC r = DistinctRecord();
            c.change(r);
            if (oldForm) {
                // P20 is computed after the change so the old check covers it, and the check value
                // is then spoiled so the current form does not match.
                r.setP20(SvtCrc16(r.image, 0x50));
                r.setCheckValue(r.checkValue() ^ 0x5555);
            } else {
                r.refreshCheckValue();
            }
            ASSERT_EQ(SvtSetImage(r.image), 0);
            c.expect(svtRecord);
        }
    }
}

TEST(SvtConvert, SwapBitPositions) {
    const struct {
        uint8_t msb, lsb, outMsb, outLsb;
    } cases[] = {{63, 48, 0, 15}, {25, 25, 33, 33}, {7, 0, 63, 56}, {0, 7, 56, 63}, {63, 56, 7, 0}, {200, 10, 112, 50}};
    for (const auto& c : cases) {
        uint8_t msb = c.msb, lsb = c.lsb;
        SvtSwapBitPositions(msb, lsb);
        EXPECT_EQ(msb, c.outMsb) << int(c.msb) << "/" << int(c.lsb);
        EXPECT_EQ(lsb, c.outLsb) << int(c.msb) << "/" << int(c.lsb);
    }
}

TEST(SvtConvert, BaudCodesAndListIndexes) {
    // Rates 500, 250, 125, 33 and 1000 get codes 0 to 4, and the other listed rates use their own
    // value as code. The list index follows this order; an unknown code gives index 0 and an
    // unknown rate code 255.
    const int rates[] = {500, 250, 125, 100, 94, 83, 50, 33, 20, 10, 5, 1000};
    const uint8_t codes[] = {0, 1, 2, 100, 94, 83, 50, 3, 20, 10, 5, 4};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(SvtBaudToCode(rates[i]), codes[i]) << rates[i];
        EXPECT_EQ(SvtBaudCodeToIndex(codes[i]), i) << int(codes[i]);
    }
    for (int bad : {0, 800, -500, 1, 999999}) EXPECT_EQ(SvtBaudToCode(bad), 255) << bad;
    for (int bad : {255, 6, 99}) EXPECT_EQ(SvtBaudCodeToIndex(static_cast<uint8_t>(bad)), 0) << bad;
}

TEST(SvtConvert, SpeedsInTheRawUnit) {
    const struct {
        double value;
        bool miles;
        uint16_t raw;
    } toRaw[] = {{90, false, 20475}, {70, false, 15925}, {50, false, 11375}, {255, false, 58012},
                 {0, false, 0},      {60, true, 21978},  {0.5, true, 183}};
    for (const auto& c : toRaw) EXPECT_EQ(SvtSpeedToRaw(c.value, c.miles), c.raw) << c.value;
    const struct {
        uint16_t raw;
        bool miles;
        int value;
    } toSpeed[] = {{20475, false, 90}, {58012, false, 255}, {22700, false, 99}, {21978, true, 60}, {0, true, 0}};
    for (const auto& c : toSpeed) EXPECT_EQ(SvtRawToSpeed(c.raw, c.miles), c.value) << c.raw;
    // Far out of range it stays defined and keeps 16 bits.
    (void)SvtSpeedToRaw(1e300, false);
    (void)SvtSpeedToRaw(-1e300, true);
}

TEST_F(Record, ToDivideForm) {
    // In multiply form speed res 100 becomes 655 and RPM res 8 becomes 512, and the flag is
    // cleared, so a second call changes nothing.
    svtRecord.setMultiplyForm(true);
    svtRecord.speedSignal().setRes(100);
    svtRecord.rpmSignal().setRes(8);
    SvtToDivideForm();
    EXPECT_EQ(svtRecord.speedSignal().res(), 655);
    EXPECT_EQ(svtRecord.rpmSignal().res(), 512);
    EXPECT_FALSE(svtRecord.multiplyForm());
    SvtToDivideForm();
    EXPECT_EQ(svtRecord.speedSignal().res(), 655);
    EXPECT_EQ(svtRecord.rpmSignal().res(), 512);

    svtRecord = T_SVT_REC{};
    svtRecord.setMultiplyForm(true);
    svtRecord.speedSignal().setRes(1);
    SvtToDivideForm();
    EXPECT_EQ(svtRecord.speedSignal().res(), 0); // 65536 kept to 16 bits
    EXPECT_EQ(svtRecord.rpmSignal().res(), 0);
}

TEST_F(Record, FirmwareDefaults) {
    // Starting from all ones, each rule leaves its own fingerprint.
    auto run = [](int version) {
        std::memset(svtRecord.image, 0xFF, kSvtSize);
        SvtApplyFirmwareDefaults(version);
        return svtRecord;
    };
    T_SVT_REC untouched;
    std::memset(untouched.image, 0xFF, kSvtSize);

    ExpectSameImage(run(0x0107).image, untouched.image);
    ExpectSameImage(run(0x0137).image, untouched.image);

    // 0x0305 sets the cruise and limiter memories to the raw values for 90, 70 and 50 km/h. It
    // clears bits in bytes 0x09 and 0x2B and the top CAN flag bit, but leaves the alert speed.
    T_SVT_REC b = run(0x0305);
    EXPECT_EQ(b.image[0x09], 0xEF);
    EXPECT_EQ(b.image[0x2B], 0x40);
    EXPECT_EQ(b.canFlags(), 0x7F);
    EXPECT_EQ(b.alertSpeed(), 0xFFFF);
    EXPECT_EQ(b.cruiseMem1(), 20475);
    EXPECT_EQ(b.limiterMem1(), 20475);
    EXPECT_EQ(b.cruiseMem2(), 15925);
    EXPECT_EQ(b.limiterMem2(), 15925);
    EXPECT_EQ(b.cruiseMem3(), 11375);
    EXPECT_EQ(b.limiterMem3(), 11375);

    // 0x0605 also sets the alert speed to 22700, which reads as 99, and clears alertSoundOnly.
    T_SVT_REC bc = run(0x0605);
    EXPECT_EQ(bc.image[0x2B], 0x40);
    EXPECT_EQ(bc.cruiseMem1(), 20475);
    EXPECT_EQ(bc.alertSpeed(), 22700);
    EXPECT_FALSE(bc.alertSoundOnly());

    // 0x6789 sets the alert speed and CAN flags as the others do but leaves the memories alone.
    T_SVT_REC ac = run(0x6789);
    EXPECT_EQ(ac.image[0x09], 0xEF);
    EXPECT_EQ(ac.alertSpeed(), 22700);
    EXPECT_EQ(ac.image[0x2B], 0x7F); // only fixSpeedAlert cleared
    EXPECT_EQ(ac.canFlags(), 0x7F);
    EXPECT_EQ(ac.cruiseMem1(), 0xFFFF); // rule B not applied
}

TEST_F(Record, ProgrammingAdjustments) {
    std::memset(svtRecord.image, 0xFF, kSvtSize);
    SvtApplyType15Defaults();
    EXPECT_EQ(svtRecord.gain(), 7u);
    EXPECT_EQ(svtRecord.init(), 4u);
    EXPECT_TRUE(svtRecord.cmType());
    EXPECT_TRUE(svtRecord.cmToggleType());
    EXPECT_FALSE(svtRecord.setAccButton());
    EXPECT_TRUE(svtRecord.rpmSafetyOff());
    // From all ones, only setAccButton (0x20) is cleared in byte 0x24, leaving 0xDF.
    EXPECT_EQ(svtRecord.image[0x24], 0xDF);

    svtRecord = T_SVT_REC{};
    SvtSetGearbox(true);
    // The gearbox setter writes only bit 0x08 of byte 0x24, and the software lock only bit 0x08 of
    // byte 0x15.
    EXPECT_EQ(svtRecord.image[0x24], 0x08);
    SvtSetGearbox(false);
    EXPECT_EQ(svtRecord.image[0x24], 0x00);
    SvtSetSoftwareLock();
    EXPECT_EQ(svtRecord.image[0x15], 0x08);
}

// Factory values are pedal type 0 with P00 = P10 = 10 and P01 = P11 = 55; changing any one of them
// makes the pedal count as set.
TEST_F(Record, PedalIsSetUnlessFactoryDefaults) {
    auto factory = [] {
        svtRecord = T_SVT_REC{};
        svtRecord.setP00(10);
        svtRecord.setP01(55);
        svtRecord.setP10(10);
        svtRecord.setP11(55);
    };
    factory();
    EXPECT_FALSE(SvtPedalIsSet());
    svtRecord.image[0x00] = 0xF8; // kept bits do not count
    EXPECT_FALSE(SvtPedalIsSet());
    const std::function<void()> changes[] = {
        [] { svtRecord.setPedalType(1); }, [] { svtRecord.setP00(11); }, [] { svtRecord.setP01(54); },
        [] { svtRecord.setP10(0); },       [] { svtRecord.setP11(56); },
    };
    for (const auto& change : changes) {
        factory();
        change();
        EXPECT_TRUE(SvtPedalIsSet());
    }
}

TEST(SvtKeepCan, KeepsOldCanSectionButNewFunctionBits) {
    T_SVT_REC fresh = DistinctRecord(), old;
    for (int i = 0; i < kSvtSize; ++i) old.image[i] = static_cast<uint8_t>(0xC0 + i);
    fresh.setCanFlags(0xA0);
    old.setCanFlags(0x5F);
    T_SVT_REC expected = fresh;
    std::memcpy(expected.image + 0x2C, old.image + 0x2C, 36);
    expected.setCanFlags(0xBF);
    // fresh ends up with old's 36 bytes from 0x2C to 0x4F, except the top three flag bits, which
    // stay fresh: (0xA0 & 0xE0) | (0x5F & 0x1F) = 0xBF.
    SvtKeepCanSection(fresh.image, old.image);
    ExpectSameImage(fresh.image, expected.image);
}

} // namespace
