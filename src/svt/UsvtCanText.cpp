// The CAN message text: one line of numbers that describes a car's CAN bus
// (bit rate and four signals), taken into the CAN section of svtRecord.
#include "svt/Usvt.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

bool IsTokenChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// Keeps the low 16 bits of a value truncated toward zero; values no integer
// can hold read as 0 so the conversion stays defined.
uint16_t Trunc16(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return 0;
    return static_cast<uint16_t>(static_cast<long long>(v));
}

// Reads the numbers of the text one token at a time. Conversions take the
// token's leading part and never depend on the locale.
class CanTextReader {
public:
    explicit CanTextReader(std::string_view text) : text_(text) {}

    // Integer as the C library's atoi reads it (its low 32 bits on overflow).
    int32_t Int() {
        std::string_view t = Token();
        long long v = 0;
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc::result_out_of_range) v = (!t.empty() && t[0] == '-') ? LLONG_MIN : LLONG_MAX;
        else if (ec != std::errc()) v = 0;
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
    }

    // Floating-point number, kept in single precision.
    float Float() {
        std::string_view t = Token();
        double v = 0;
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc()) v = 0;
        // Beyond the float range the value is infinite, not undefined.
        if (std::fabs(v) > std::numeric_limits<float>::max())
            return v < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }

    bool formatError() const { return formatError_; }
    size_t remaining() const { return text_.size() - pos_; }

private:
    // A position past the end reads as an empty token (0) without error.
    std::string_view Token() {
        if (pos_ >= text_.size()) return {};
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        if (pos_ >= text_.size() || !IsTokenChar(text_[pos_])) {
            formatError_ = true;
            return {};
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && IsTokenChar(text_[pos_])) ++pos_;
        std::string_view token = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        return token;
    }

    std::string_view text_;
    size_t pos_ = 0;
    bool formatError_ = false;
};

struct CanGroup {
    uint32_t id = 0;
    uint8_t msb = 0, lsb = 0;
    uint16_t res = 0;
    int16_t offset = 0;
};

// Speed form: FACTOR and OFFSET are decimal, RES = FACTOR x scale rounded.
CanGroup ReadSpeedGroup(CanTextReader& in, double scale) {
    CanGroup g;
    g.id = static_cast<uint32_t>(in.Int());
    g.msb = static_cast<uint8_t>(in.Int());
    g.lsb = static_cast<uint8_t>(in.Int());
    const int32_t mode = in.Int();
    const float factor = in.Float();
    g.offset = static_cast<int16_t>(Trunc16(in.Float()));
    g.res = Trunc16(static_cast<double>(factor) * scale + 0.5);
    if (mode == 1) SvtSwapBitPositions(g.msb, g.lsb);
    return g;
}

// Switch form: RES and OFFSET are integers kept to their low 8 bits.
CanGroup ReadSwitchGroup(CanTextReader& in) {
    CanGroup g;
    g.id = static_cast<uint32_t>(in.Int());
    g.msb = static_cast<uint8_t>(in.Int());
    g.lsb = static_cast<uint8_t>(in.Int());
    const int32_t mode = in.Int();
    g.res = static_cast<uint8_t>(in.Int());
    g.offset = static_cast<int8_t>(in.Int());
    if (mode == 1) SvtSwapBitPositions(g.msb, g.lsb);
    return g;
}

void StoreSpeedForm(SvtSignal sig, const CanGroup& g) {
    sig.setId(g.id);
    sig.setMsb(g.msb);
    sig.setLsb(g.lsb);
    sig.setRes(g.res);
}

void StoreSwitchForm(SvtSignal sig, const CanGroup& g) {
    sig.setId(g.id);
    sig.setMsb(g.msb);
    sig.setLsb(g.lsb);
    sig.setOffset(static_cast<int8_t>(g.offset));
    sig.setSwitchRes(static_cast<uint8_t>(g.res));
}

// A replacement neutral/clutch group is read only with this much text left.
constexpr size_t kReplacementMinText = 8;

} // namespace

int SvtParseCanText(const std::string& text) {
    CanTextReader in(text);
    const uint8_t baud = SvtBaudToCode(in.Int());
    if (baud == 255) return 1;

    const CanGroup speed = ReadSpeedGroup(in, 16384.0);
    const CanGroup rpm = ReadSpeedGroup(in, 1024.0);
    const CanGroup brake = ReadSwitchGroup(in);
    CanGroup neutral = ReadSwitchGroup(in);
    bool replacementRead = false;
    CanGroup replacement;
    if (neutral.id == 0 && in.remaining() >= kReplacementMinText) {
        replacement = ReadSwitchGroup(in);
        replacementRead = true;
    }

    if (in.formatError()) return 4;
    if (speed.id == 0) return 2;
    if (brake.id == 0) return 3;

    T_SVT_REC work = svtRecord;
    work.setCanOwnNumbering(true);
    work.setSpeedInUse(true);
    work.setRpmInUse(rpm.id != 0);
    work.setBrakeInUse(true);
    if (neutral.id == 0 && replacementRead && replacement.id != 0) neutral = replacement;
    work.setNeutralInUse(neutral.id != 0);
    StoreSpeedForm(work.speedSignal(), speed);
    StoreSpeedForm(work.rpmSignal(), rpm);
    StoreSwitchForm(work.brakeSignal(), brake);
    StoreSwitchForm(work.neutralSignal(), neutral);
    work.setImageMarker(true);
    work.setSpeedOffsetValid(true);
    work.setRpmOffsetValid(true);
    work.setMultiplyForm(true);
    work.setBaudCode(baud);
    work.setSpeedOffsetHalf(static_cast<int8_t>(speed.offset / 2));
    work.setRpmOffsetHalf(static_cast<int8_t>(rpm.offset / 2));
    work.setCanTextMarks();
    svtRecord = work;
    SvtOrigin = 2;
    return 0;
}
