// The parameter set record: check value, image exchange, conversions and the
// adjustments the programming paths apply.
#include "svt/Usvt.h"

#include "svt/UsvtPrivate.h"

#include <cmath>
#include <cstring>

// svtRecord is the shared record: image exchange, defaults, pedal check and divide-form conversion
// all read or change it in place, so a change made by one is seen by the next.
T_SVT_REC svtRecord;
uint8_t SvtOrigin = 0;
SvtSource svtSource;

namespace {

// Nibble tables of the CCITT polynomial 0x1021: high and low bytes of n * poly.
constexpr uint8_t kCrcHigh[16] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70,
                                  0x81, 0x91, 0xA1, 0xB1, 0xC1, 0xD1, 0xE1, 0xF1};
constexpr uint8_t kCrcLow[16] = {0x00, 0x21, 0x42, 0x63, 0x84, 0xA5, 0xC6, 0xE7,
                                 0x08, 0x29, 0x4A, 0x6B, 0x8C, 0xAD, 0xCE, 0xEF};

// Corrections every taken image gets, applied to the copy in svtRecord.
void ApplyTakeCorrections(T_SVT_REC& rec) {
    if (rec.ABD() == 61) {
        rec.setAR(3);
        rec.setABD(100);
    }
    if (rec.cmType() && rec.oemCode() == 7) rec.setOemCode(6);
}

// Gain high bits 2 and 3 are not valid values: they read as 0.
void ClearBadGainHigh(uint8_t* image) {
    if ((image[0x10] & 3) >= 2) image[0x10] &= static_cast<uint8_t>(~3u);
}

} // namespace

uint16_t SvtCrc16(const uint8_t* data, unsigned count) {
    // Both register bytes start at 0xFF, and each byte is fed in two nibbles, high nibble first:
    // the register shifts left by four and takes the table entry picked by its top nibble XOR the
    // data nibble.
    uint8_t hi = 0xFF, lo = 0xFF;
    // Only the low 8 bits of count are used, so a count of 0x156 covers 0x56 bytes and a count of
    // 256 covers none.
    count &= 0xFF;
    for (unsigned i = 0; i < count; ++i) {
        uint8_t b = data[i];
        for (int half = 0; half < 2; ++half) {
            unsigned n = ((hi >> 4) ^ (half == 0 ? (b >> 4) : b)) & 0x0F;
            hi = static_cast<uint8_t>((hi << 4) | (lo >> 4)) ^ kCrcHigh[n];
            lo = static_cast<uint8_t>(lo << 4) ^ kCrcLow[n];
        }
    }
    return static_cast<uint16_t>((hi << 8) | lo);
}

// The check value covers bytes 0x00-0x55, so it has to be refreshed after any field change, or a
// later SvtSetImage rejects the image.
void T_SVT_REC::refreshCheckValue() { setCheckValue(SvtCrc16(image, kSvtCheckOffset)); }

void SvtGetImage(uint8_t* dest) {
    // The marker is set before the check value is computed, so the CRC handed out already includes
    // that bit.
    svtRecord.setImageMarker(true);
    svtRecord.refreshCheckValue();
    std::memcpy(dest, svtRecord.image, kSvtSize);
}

int SvtSetOldImage(const uint8_t* oldImage) {
    // The old form is tested only after the 88-byte check fails; its CRC over bytes 0x00-0x4F must
    // match the big-endian value at 0x50, otherwise svtRecord stays unchanged and 1 is returned.
    if (SvtCrc16(oldImage, kSvtOldCheckOffset) != GetU16BE(oldImage + kSvtOldCheckOffset)) return 1;
    uint8_t copy[kSvtOldSize];
    std::memcpy(copy, oldImage, kSvtOldSize);
    ClearBadGainHigh(copy);
    // The old check value lands in P20; bytes 52-57 stay as they were.
    std::memcpy(svtRecord.image, copy, kSvtOldSize);
    ApplyTakeCorrections(svtRecord);
    return 0;
}

int SvtSetImage(const uint8_t* image) {
    if (SvtCrc16(image, kSvtCheckOffset) != GetU16BE(image + kSvtCheckOffset))
        return SvtSetOldImage(image);
    T_SVT_REC copy;
    std::memcpy(copy.image, image, kSvtSize);
    ClearBadGainHigh(copy.image);
    // svtRecord is replaced only after the check passed and the gain bits were cleared, so a
    // rejected image never leaves a half-written record.
    svtRecord = copy;
    ApplyTakeCorrections(svtRecord);
    return 0;
}

void SvtSwapBitPositions(uint8_t& msb, uint8_t& lsb) {
    // Example: msb 7, lsb 0 become 56 and 63; the gap of 7 is below 8, so XOR 7 gives msb 63, lsb
    // 56. With msb 15, lsb 0 the results 48 and 63 are 15 apart and stay.
    msb = static_cast<uint8_t>(63 - msb);
    lsb = static_cast<uint8_t>(63 - lsb);
    // Within one byte the bit order runs the other way as well.
    if (static_cast<int>(lsb) - static_cast<int>(msb) < 8) {
        msb ^= 7;
        lsb ^= 7;
    }
}

void SvtSwapAllBitPositions(uint8_t* image) {
    // Signal n starts at 0x2D + 8n, and its MSB and LSB are bytes 4 and 5 of that record.
    for (int n = 0; n < 4; ++n) {
        uint8_t* sig = image + 0x2D + kSvtSignalSize * n;
        SvtSwapBitPositions(sig[4], sig[5]);
    }
}

namespace {

struct BaudEntry {
    int kbps;
    uint8_t code;
};
// In the order of the bit-rate list the editors show.
constexpr BaudEntry kBaudTable[] = {{500, 0}, {250, 1}, {125, 2}, {100, 100}, {94, 94}, {83, 83},
                                    {50, 50}, {33, 3},  {20, 20}, {10, 10},   {5, 5},   {1000, 4}};

} // namespace

uint8_t SvtBaudToCode(int kbps) {
    // Linear search; a rate not in the table gives 255, which SvtParseCanText treats as an unknown
    // rate.
    for (const BaudEntry& e : kBaudTable)
        if (e.kbps == kbps) return e.code;
    return 255;
}

int SvtBaudCodeToIndex(uint8_t code) {
    // The result is the position in the editors' list. An unknown code also gives 0, the position
    // of 500 kbit/s.
    for (int i = 0; i < static_cast<int>(std::size(kBaudTable)); ++i)
        if (kBaudTable[i].code == code) return i;
    return 0;
}

namespace {
constexpr double kRawPerKmh = 227.5;
constexpr double kRawPerMph = 366.3;
} // namespace

uint16_t SvtSpeedToRaw(double value, bool miles) {
    // Example: 100 km/h gives 22750.1, truncated to 22750. The added 0.1 keeps whole results from
    // dropping one below after truncation.
    double raw = value * (miles ? kRawPerMph : kRawPerKmh) + 0.1;
    // Out-of-range values keep their low 16 bits, as every field here does;
    // the guard keeps the conversion defined.
    if (!std::isfinite(raw) || std::fabs(raw) >= 9.0e18) return 0;
    return static_cast<uint16_t>(static_cast<long long>(raw));
}

int SvtRawToSpeed(uint16_t raw, bool miles) {
    // 22750 / 227.5 + 0.1 is 100.1, truncated to 100.
    return static_cast<int>(raw / (miles ? kRawPerMph : kRawPerKmh) + 0.1);
}

void SvtToDivideForm() {
    // Only a record in multiply form is changed, and the flag is cleared afterwards, so a second
    // call does nothing. Example: speed RES 4096 (factor 0.25 x 16384) becomes 65536 / 4096 = 16;
    // a zero RES stays zero.
    if (!svtRecord.multiplyForm()) return;
    SvtSignal speed = svtRecord.speedSignal();
    SvtSignal rpm = svtRecord.rpmSignal();
    if (speed.res() != 0) speed.setRes(static_cast<uint16_t>(65536u / speed.res()));
    if (rpm.res() != 0) rpm.setRes(static_cast<uint16_t>(4096u / rpm.res()));
    svtRecord.setMultiplyForm(false);
}

namespace {
constexpr int kOpenMarker = 0x6789;
// These are 90, 70 and 50 km/h at 227.5 raw per km/h.
constexpr uint16_t kRaw90 = 20475, kRaw70 = 15925, kRaw50 = 11375;
} // namespace

void SvtApplyFirmwareDefaults(int version) {
    T_SVT_REC& r = svtRecord;
    if (version == kOpenMarker) {
        r.image[0x09] = 0xEF;
    } else if (version >= 0x138) {
        r.image[0x2B] = 0x40;
        r.setLimiterOverride(true);
        r.setSpeedLimiterFunction(true);
        r.setAlertSoundOnly(false);
        r.setAlertSpeed(0xFFFF);
        r.setLimiterMem1(kRaw90);
        r.setCruiseMem1(kRaw90);
        r.setLimiterMem2(kRaw70);
        r.setCruiseMem2(kRaw70);
        r.setLimiterMem3(kRaw50);
        r.setCruiseMem3(kRaw50);
        r.image[0x09] = 0xEF;
    }
    // This test is independent of the branches above, so for a version with bits 9 and 10 set it
    // overwrites the alert settings written for 0x138 and up.
    if ((version & 0x600) == 0x600) {
        r.setFixSpeedAlert(false);
        r.setAlertSoundOnly(false);
        r.setAlertSpeed(22700);
    }
}

void SvtApplyType15Defaults() {
    T_SVT_REC& r = svtRecord;
    r.setGain(7);
    r.setInit(4);
    r.setCmType(true);
    r.setCmToggleType(true);
    r.setSetAccButton(false);
    r.setRpmSafetyOff(true);
}

void SvtSetGearbox(bool manual) { svtRecord.setManualGearbox(manual); }

void SvtSetSoftwareLock() { svtRecord.setSoftwareLock(true); }

bool SvtPedalIsSet() {
    const T_SVT_REC& r = svtRecord;
    // The pedal counts as unset only when the type is 0 and the four points hold exactly 10, 55,
    // 10, 55.
    return !(r.pedalType() == 0 && r.P00() == 10 && r.P01() == 55 && r.P10() == 10 && r.P11() == 55);
}

void SvtKeepCanSection(uint8_t* newImage, const uint8_t* oldImage) {
    // The top three bits of byte 0x2C are kept from the new image. The rest of bytes 0x2C-0x4F
    // come from the old image, including the signals, the flags at 0x4D and the bit-rate code.
    const uint8_t newFunction = newImage[kSvtCanSection] & 0xE0;
    std::memcpy(newImage + kSvtCanSection, oldImage + kSvtCanSection, kSvtCanSectionSize);
    newImage[kSvtCanSection] = static_cast<uint8_t>((newImage[kSvtCanSection] & 0x1F) | newFunction);
}
