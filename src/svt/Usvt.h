#pragma once
// The parameter set (SVT): one 88-byte record held exactly as its byte image
// (multi-byte fields big-endian, bytes 86-87 a CRC-16 of bytes 0-85), the
// program's current record svtRecord, and the operations on it. Every path
// that moves a parameter set takes an image, changes the copy and hands it back.
#include "platform/Bytes.h"
#include "platform/Files.h"

#include <cstdint>
#include <string>
#include <type_traits>

inline constexpr int kSvtSize = 88;
inline constexpr int kSvtOldSize = 82;

// Offsets inside the image that several units need.
inline constexpr int kSvtCheckOffset = 0x56;    // check value of the 88-byte image
inline constexpr int kSvtOldCheckOffset = 0x50; // check value of the 82-byte image
inline constexpr int kSvtCanSection = 0x2C;     // CAN section: bytes 2C-4F
inline constexpr int kSvtCanSectionSize = 36;
inline constexpr int kSvtSignalSize = 8;

// The four CAN signals, in record order.
enum SvtSignalIndex { kSvtSpeed = 0, kSvtRpm = 1, kSvtBrake = 2, kSvtNeutral = 3 };
// The four OEM switch windows, in record order.
enum SvtOemSwitch { kOemSet = 0, kOemRes = 1, kOemCancel = 2, kOemOnOff = 3 };

namespace svt_detail {
inline unsigned Bits(uint8_t b, int shift, int width) { return (b >> shift) & ((1u << width) - 1u); }
inline void SetBits(uint8_t& b, int shift, int width, unsigned v) {
    const unsigned mask = ((1u << width) - 1u) << shift;
    b = static_cast<uint8_t>((b & ~mask) | ((v << shift) & mask));
}
} // namespace svt_detail

// One 8-byte CAN signal record inside an image. Speed form (speed, RPM):
// ID, MSB, LSB, RES (u16). Switch form (brake, neutral/clutch): ID, MSB, LSB,
// Offset (signed byte 6), RES (byte 7). An ID of 0: signal not described.
template <class Byte>
class SvtSignalView {
public:
    explicit SvtSignalView(Byte* p) : p_(p) {}
    uint32_t id() const { return GetU32BE(p_); }
    uint8_t msb() const { return p_[4]; }
    uint8_t lsb() const { return p_[5]; }
    uint16_t res() const { return GetU16BE(p_ + 6); }
    int8_t offset() const { return static_cast<int8_t>(p_[6]); }
    uint8_t switchRes() const { return p_[7]; }

    void setId(uint32_t v) const requires(!std::is_const_v<Byte>) { PutU32BE(p_, v); }
    void setMsb(uint8_t v) const requires(!std::is_const_v<Byte>) { p_[4] = v; }
    void setLsb(uint8_t v) const requires(!std::is_const_v<Byte>) { p_[5] = v; }
    void setRes(uint16_t v) const requires(!std::is_const_v<Byte>) { PutU16BE(p_ + 6, v); }
    void setOffset(int8_t v) const requires(!std::is_const_v<Byte>) { p_[6] = static_cast<uint8_t>(v); }
    void setSwitchRes(uint8_t v) const requires(!std::is_const_v<Byte>) { p_[7] = v; }
    Byte* bytes() const { return p_; }

private:
    Byte* p_;
};
using SvtSignal = SvtSignalView<uint8_t>;
using SvtConstSignal = SvtSignalView<const uint8_t>;

// Accessor pairs, one per field; they read and write the image in place.
#define SVT_BYTE(get, set, off)                                   \
    uint8_t get() const { return image[off]; }                    \
    void set(uint8_t v) { image[off] = v; }
#define SVT_SBYTE(get, set, off)                                  \
    int8_t get() const { return static_cast<int8_t>(image[off]); } \
    void set(int8_t v) { image[off] = static_cast<uint8_t>(v); }
#define SVT_U16(get, set, off)                                    \
    uint16_t get() const { return GetU16BE(image + off); }        \
    void set(uint16_t v) { PutU16BE(image + off, v); }
#define SVT_BITS(get, set, off, shift, width)                                           \
    unsigned get() const { return svt_detail::Bits(image[off], shift, width); }         \
    void set(unsigned v) { svt_detail::SetBits(image[off], shift, width, v); }
#define SVT_FLAG(get, set, off, bit)                                                     \
    bool get() const { return svt_detail::Bits(image[off], bit, 1) != 0; }               \
    void set(bool v) { svt_detail::SetBits(image[off], bit, 1, v ? 1u : 0u); }

struct T_SVT_REC {
    uint8_t image[kSvtSize] = {};

    SVT_BITS(pedalType, setPedalType, 0x00, 0, 3)
    SVT_U16(P00, setP00, 0x01)
    SVT_U16(P01, setP01, 0x03)
    SVT_U16(P10, setP10, 0x05)
    SVT_U16(P11, setP11, 0x07)
    SVT_BITS(rpmlTolSpeedRange, setRpmlTolSpeedRange, 0x09, 0, 4)
    SVT_BITS(rpmlPedalOutputRate, setRpmlPedalOutputRate, 0x09, 4, 4)
    SVT_U16(limiterMem3, setLimiterMem3, 0x0A)
    SVT_U16(NF, setNF, 0x0C)
    SVT_BITS(NS, setNS, 0x0E, 0, 6)
    SVT_BITS(RNS, setRNS, 0x0E, 6, 2)
    SVT_BITS(init, setInit, 0x0F, 4, 4)
    SVT_BITS(AR, setAR, 0x10, 2, 2)
    SVT_BITS(tapStep, setTapStep, 0x10, 4, 3)
    SVT_FLAG(savior, setSavior, 0x10, 7)
    SVT_BYTE(ABD, setABD, 0x11)
    SVT_BYTE(rpmLimitRest, setRpmLimitRest, 0x12)
    SVT_FLAG(cmType, setCmType, 0x14, 0)
    SVT_FLAG(cmToggleType, setCmToggleType, 0x14, 1)
    SVT_BITS(oemCode, setOemCode, 0x14, 2, 3)
    SVT_FLAG(buzzerCruise, setBuzzerCruise, 0x14, 5)
    SVT_FLAG(buzzerLimiter, setBuzzerLimiter, 0x14, 6)
    SVT_FLAG(nssf, setNssf, 0x14, 7)
    SVT_FLAG(softwareLock, setSoftwareLock, 0x15, 3)
    SVT_U16(cruiseMem1, setCruiseMem1, 0x16)
    SVT_U16(cruiseMem2, setCruiseMem2, 0x18)
    SVT_U16(cruiseMem3, setCruiseMem3, 0x1A)
    // With OEM code 7 bytes 18 and 1A hold the ON/OFF2 window instead.
    SVT_BYTE(onOff2Upper, setOnOff2Upper, 0x18)
    SVT_BYTE(onOff2Lower, setOnOff2Lower, 0x1A)
    SVT_FLAG(rpmSafetyOff, setRpmSafetyOff, 0x24, 0)
    SVT_FLAG(manualGearbox, setManualGearbox, 0x24, 3)
    SVT_FLAG(setAccButton, setSetAccButton, 0x24, 5)
    SVT_U16(alertSpeed, setAlertSpeed, 0x25)
    SVT_U16(limiterMem1, setLimiterMem1, 0x27)
    SVT_U16(limiterMem2, setLimiterMem2, 0x29)
    SVT_BITS(rpmLimitHundreds, setRpmLimitHundreds, 0x2B, 0, 6)
    SVT_FLAG(rpmLimitOption, setRpmLimitOption, 0x2B, 6)
    SVT_FLAG(fixSpeedAlert, setFixSpeedAlert, 0x2B, 7)
    SVT_BYTE(canFlags, setCanFlags, 0x2C)
    SVT_FLAG(canOwnNumbering, setCanOwnNumbering, 0x2C, 0)
    SVT_FLAG(speedInUse, setSpeedInUse, 0x2C, 1)
    SVT_FLAG(rpmInUse, setRpmInUse, 0x2C, 2)
    SVT_FLAG(brakeInUse, setBrakeInUse, 0x2C, 3)
    SVT_FLAG(neutralInUse, setNeutralInUse, 0x2C, 4)
    SVT_FLAG(speedLimiterFunction, setSpeedLimiterFunction, 0x2C, 5) // cruise & limiter
    SVT_FLAG(limiterOverride, setLimiterOverride, 0x2C, 6)           // kick down
    SVT_FLAG(alertSoundOnly, setAlertSoundOnly, 0x2C, 7)             // speed alert "sound only"
    SVT_BYTE(canFlags2, setCanFlags2, 0x4D)
    SVT_FLAG(imageMarker, setImageMarker, 0x4D, 0)
    SVT_FLAG(speedOffsetValid, setSpeedOffsetValid, 0x4D, 1)
    SVT_FLAG(rpmOffsetValid, setRpmOffsetValid, 0x4D, 2)
    SVT_FLAG(multiplyForm, setMultiplyForm, 0x4D, 3)
    SVT_BYTE(baudCode, setBaudCode, 0x4E)
    SVT_BITS(mtoTolSpeedRange, setMtoTolSpeedRange, 0x4F, 4, 4)
    SVT_U16(P20, setP20, 0x50)
    SVT_U16(P21, setP21, 0x52)
    SVT_SBYTE(speedOffsetHalf, setSpeedOffsetHalf, 0x54)
    SVT_SBYTE(rpmOffsetHalf, setRpmOffsetHalf, 0x55)
    SVT_U16(checkValue, setCheckValue, kSvtCheckOffset)

    // Gain is split: byte 10 bits 0-1 are its high part, byte 0F bits 0-3 its low part.
    unsigned gain() const {
        return svt_detail::Bits(image[0x10], 0, 2) * 16u + svt_detail::Bits(image[0x0F], 0, 4);
    }
    void setGain(unsigned v) {
        svt_detail::SetBits(image[0x10], 0, 2, (v >> 4) & 3u);
        svt_detail::SetBits(image[0x0F], 0, 4, v & 15u);
    }

    // Bits 2 and 7 of byte 24: set when CAN data came from a CAN message text.
    bool canTextMarks() const { return (image[0x24] & 0x84) == 0x84; }
    void setCanTextMarks() { image[0x24] |= 0x84; }

    // ADC window of an OEM switch resistor: upper and lower bound.
    uint8_t oemWindowUpper(SvtOemSwitch s) const { return image[0x1C + 2 * s]; }
    uint8_t oemWindowLower(SvtOemSwitch s) const { return image[0x1D + 2 * s]; }
    void setOemWindowUpper(SvtOemSwitch s, uint8_t v) { image[0x1C + 2 * s] = v; }
    void setOemWindowLower(SvtOemSwitch s, uint8_t v) { image[0x1D + 2 * s] = v; }

    SvtSignal signal(SvtSignalIndex n) { return SvtSignal(image + 0x2D + kSvtSignalSize * n); }
    SvtConstSignal signal(SvtSignalIndex n) const {
        return SvtConstSignal(image + 0x2D + kSvtSignalSize * n);
    }
    SvtSignal speedSignal() { return signal(kSvtSpeed); }
    SvtSignal rpmSignal() { return signal(kSvtRpm); }
    SvtSignal brakeSignal() { return signal(kSvtBrake); }
    SvtSignal neutralSignal() { return signal(kSvtNeutral); }
    SvtConstSignal speedSignal() const { return signal(kSvtSpeed); }
    SvtConstSignal rpmSignal() const { return signal(kSvtRpm); }
    SvtConstSignal brakeSignal() const { return signal(kSvtBrake); }
    SvtConstSignal neutralSignal() const { return signal(kSvtNeutral); }

    // Stores the CRC of bytes 00-55 at 56-57.
    void refreshCheckValue();
};

#undef SVT_BYTE
#undef SVT_SBYTE
#undef SVT_U16
#undef SVT_BITS
#undef SVT_FLAG

// The current parameter set: all zero at start.
extern T_SVT_REC svtRecord;
// Where the CAN data of svtRecord came from: 0 nothing, 1 unprotected file,
// 2 protected source, 4 web service, 5 CAN override from an opened file.
extern uint8_t SvtOrigin;

// Where the current parameter set as a whole came from, for the editor to
// name: a file, the module, the web service, a car's own file in SVT/, or
// the set a programming wrote. detail: the file, the module's ID or the car.
enum class SvtSourceKind { None, File, Module, WebService, CarFile, Programmed };
struct SvtSource {
    SvtSourceKind kind = SvtSourceKind::None;
    std::string detail;
};
extern SvtSource svtSource;

// CRC-16/CCITT-FALSE; the count is taken modulo 256 (files rely on it).
uint16_t SvtCrc16(const uint8_t* data, unsigned count);

// dest receives the image; svtRecord gets canFlags2 bit 0 and a fresh check value.
void SvtGetImage(uint8_t* dest);
// 0 = taken; 1 = the check value fits neither form (svtRecord unchanged).
int SvtSetImage(const uint8_t* image);

void SvtSwapBitPositions(uint8_t& msb, uint8_t& lsb);
uint8_t SvtBaudToCode(int kbps);          // 255 when the rate has no code
int SvtBaudCodeToIndex(uint8_t code);     // 0 for an unknown code
uint16_t SvtSpeedToRaw(double value, bool miles);
int SvtRawToSpeed(uint16_t raw, bool miles);

void SvtToDivideForm();
void SvtApplyFirmwareDefaults(int version); // 0x6789: the marker after "Open"
void SvtApplyType15Defaults();
void SvtSetGearbox(bool manual);
void SvtSetSoftwareLock();
bool SvtPedalIsSet();
void SvtKeepCanSection(uint8_t* newImage, const uint8_t* oldImage);

// Parameter files and the CAN message text. A file saved as OwnerOnly (a
// backup) is for the user alone.
bool SvtLoadFile(const std::string& path, bool keepCan);
// The same, with why a file was refused in plain words (no such file,
// permission denied, too short, not a parameter file, check value wrong).
bool SvtLoadFile(const std::string& path, bool keepCan, std::string& cause);
bool SvtSaveFile(const std::string& path, std::string* error = nullptr,
                 NewFileAccess access = NewFileAccess::FollowUmask);
int SvtParseCanText(const std::string& text);

// A file name built from catalogue texts, made safe to stand in the SVT
// folder: folder separators, the marks no file system of the parameter files
// accepts and control characters become "-"; UTF-8 bytes stay. With no
// separator left and an ending added by the caller, the name can never leave
// the folder.
std::string SvtSafeFileName(const std::string& name);
