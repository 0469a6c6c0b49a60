/*
 * Converts the editor's control texts to record values and back, and decides what part of an edit
 * stays in the shared record. Text entries go through StrToInt, which throws EConvertError for the
 * handler to show. Speeds and RPM limits are clamped on entry rather than refused. Resistor
 * windows and the pedal graph are computed from raw bytes.
 */
#include "svt/Usvtedit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool firstWritePending = true;

// Trims blanks at both ends, allows one leading sign and then needs at least one digit and nothing
// else, so " -12 " gives -12 while "", "+" and "1e3" throw. strtoll reports overflow through
// errno, and the range test refuses anything past 32 bits; the message quotes the untrimmed text.
int StrToInt(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    const std::string core = text.substr(b, e - b);
    size_t digits = (!core.empty() && (core[0] == '+' || core[0] == '-')) ? 1 : 0;
    bool ok = digits < core.size();
    for (size_t i = digits; ok && i < core.size(); ++i) ok = std::isdigit(static_cast<unsigned char>(core[i])) != 0;
    long long v = 0;
    if (ok) {
        errno = 0;
        v = std::strtoll(core.c_str(), nullptr, 10);
        ok = errno == 0 && v >= INT_MIN && v <= INT_MAX;
    }
    if (!ok) throw EConvertError("'" + text + "' is not a valid integer value");
    return static_cast<int>(v);
}

bool IsLowSpeedLimiterFirmware(int v) { return (v & 0xF00) == 0x600; }
bool IsLimiterOnlyFirmware(int v) { return (v & 0xF00) == 0x400; }

std::string SpeedText(uint16_t raw, SpeedRules rules, bool alert) {
    // Truncates after adding 0.1: raw 11375 gives 50.1, shown as 50. Raw 58012 gives 255, which is
    // clamped to 250, so the alert shows DISABLE; with lowSpeed, k stops at 55 and never reaches
    // that test.
    int k = static_cast<int>(raw / 227.5 + 0.1);
    k = rules.lowSpeed ? std::clamp(k, 28, 55) : std::clamp(k, 40, 250);
    if (alert && k >= 250) return kDisableText;
    // The miles figure is computed from raw on its own and is not clamped, but the DISABLE test
    // above still uses the km value.
    if (rules.miles) return std::to_string(static_cast<int>(raw / 366.3 + 0.1));
    return std::to_string(k);
}

uint16_t SpeedEntry(const std::string& text, SpeedRules rules, bool alert, std::string& limitedText) {
    if (alert && text == kDisableText) return kAlertDisabledRaw;
    int v = StrToInt(text);
    // Out-of-range entries are pulled in rather than refused: "300" in km without lowSpeed becomes
    // 180, and limitedText carries it back to the control.
    if (rules.miles) v = rules.lowSpeed ? std::clamp(v, 18, 35) : std::clamp(v, 25, 120);
    else v = rules.lowSpeed ? std::clamp(v, 28, 55) : std::clamp(v, 40, 180);
    limitedText = std::to_string(v);
    return SvtSpeedToRaw(v, rules.miles);
}

std::string RpmLimitText(unsigned hundreds, unsigned rest) {
    if (hundreds < 15) return kDisableText;
    return std::to_string(hundreds * 100 + rest);
}

void RpmLimitEntry(const std::string& text, unsigned& hundreds, unsigned& rest) {
    if (text == kDisableText) {
        hundreds = 0;
        rest = 0;
        return;
    }
    const int v = StrToInt(text);
    // Entries below 1500 are raised: "1234" gives 15 and 34, that is 1534, and "7000" gives 60 and
    // 0.
    hundreds = static_cast<unsigned>(std::clamp(v / 100, 15, 60));
    // A negative entry would otherwise leave a rest the byte cannot hold.
    rest = static_cast<unsigned>(((v % 100) + 100) % 100);
}

// Index 3 and above shift up by one, so code 3 never comes out; the two maps undo each other for
// every code except 3.
int OemListIndexToCode(int index) { return index >= 3 ? index + 1 : index; }
int OemCodeToListIndex(int code) { return code >= 4 ? code - 1 : code; }

int ResistorFromWindow(uint8_t upper, uint8_t lower) {
    double m = (upper + lower) / 2.0;
    // Capping the midpoint keeps 255 - m from reaching zero; a window of 134/122 gives m 128 and
    // 685 ohms.
    if (m >= 254) m = 254;
    return static_cast<int>(680.0 * m / (255.0 - m));
}

void WindowFromResistor(int ohms, uint8_t& upper, uint8_t& lower) {
    const double r = std::max(ohms, 0);
    double x = 255.0 * r / (r + 680.0);
    if (x >= 254) x = 254;
    // 680 ohms gives x 127.5, so upper is 133 and lower is 121. Near the top, upper saturates at
    // 255, and below 6, lower stays at x instead of wrapping.
    upper = static_cast<uint8_t>(x >= 249 ? 255 : static_cast<int>(x + 6));
    lower = static_cast<uint8_t>(static_cast<int>(x >= 6 ? x - 6 : x));
}

int BuzzerIndex(bool limiter, bool cruise) {
    if (limiter && cruise) return 0;
    if (limiter) return 1;
    if (cruise) return 2;
    return 3;
}

void BuzzerFromIndex(int index, bool& limiter, bool& cruise) {
    switch (index) {
    case 0: limiter = cruise = true; break;
    case 1: limiter = true; cruise = false; break;
    case 2: limiter = false; cruise = true; break;
    case 3: limiter = cruise = false; break;
    default: break; // no selection leaves them
    }
}

PedalLine PedalGraphLine(uint16_t from, uint16_t to, int w, int h) {
    // Raw 0 is the bottom edge and 1024 the top: with h 200, 512 lands at y 100.
    auto y = [h](uint16_t v) { return static_cast<int>((1024 - static_cast<int>(v)) * static_cast<long long>(h) / 1024); };
    return PedalLine{2, y(from), static_cast<int>(98LL * w / 100), y(to)};
}

std::string SvtModelFilePath(const std::string& svtFolder, const std::string& manufacturer,
                             const std::string& carName, const std::string& modelText) {
    return svtFolder + SvtSafeFileName(manufacturer + "_" + carName + "_" + modelText + ".svt");
}

void SvtFinishEdit(const uint8_t* before, bool accepted, bool overrideCan) {
    if (!accepted) {
        SvtSetImage(before);
        return;
    }
    if (overrideCan) return;
    uint8_t after[kSvtSize];
    SvtGetImage(after);
    // Copying the CAN section back from before changes bytes that the check value covers, so the
    // big-endian check value is recomputed over everything before it.
    SvtKeepCanSection(after, before);
    PutU16BE(after + kSvtCheckOffset, SvtCrc16(after, kSvtCheckOffset));
    SvtSetImage(after);
}
