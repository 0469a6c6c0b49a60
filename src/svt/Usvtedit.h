#pragma once
// The rules of the SVT editor that need no window: text to number
// conversion, speed and RPM-limit texts, the OEM resistor table and the two
// resistor formulas, the pedal graph's geometry, the model file name and the
// end of an edit (which parts of it remain). The editor window reads and
// writes its controls with these.
#include "platform/UiText.h"
#include "svt/Usvt.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

// The conversion error of a control text that is not a whole number. A
// handler that meets it shows its message and stops.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Title of the box that shows a conversion error.
inline constexpr const char* kConversionErrorTitle = QT_TRANSLATE_NOOP("Messages", "MR561Ci CAN downloader");

// A decimal whole number with an optional sign (blanks around it allowed);
// anything else, or a value outside 32 bits, throws EConvertError.
int StrToInt(const std::string& text);

// Set at start, cleared by the first "Write" of the editor.
extern bool firstWritePending;

// Firmware classes.
bool IsLowSpeedLimiterFirmware(int firmwareVersion); // (v & 0xF00) == 0x600
bool IsLimiterOnlyFirmware(int firmwareVersion);     // (v & 0xF00) == 0x400

// Speeds as the editor shows and takes them.
struct SpeedRules {
    bool miles = false;    // the unit list shows "Miles"
    bool lowSpeed = false; // low-speed-limiter firmware
};
inline constexpr uint16_t kAlertDisabledRaw = 58012;
inline constexpr const char* kDisableText = "DISABLE";

// Text of a raw speed; alert: "DISABLE" from 250 km/h on.
std::string SpeedText(uint16_t raw, SpeedRules rules, bool alert);
// Raw value of a speed text. The whole number is limited to the unit's range
// and limitedText receives it for the control; "DISABLE" in the alert speed
// gives 58012 (limitedText unchanged). Throws EConvertError.
uint16_t SpeedEntry(const std::string& text, SpeedRules rules, bool alert, std::string& limitedText);

// RPM limit: "DISABLE" below 1500 rpm.
std::string RpmLimitText(unsigned hundreds, unsigned rest);
// Throws EConvertError.
void RpmLimitEntry(const std::string& text, unsigned& hundreds, unsigned& rest);

// Built-in OEM command modules: list entry, oemCode and nominal ohms of
// SET, RES, CANCEL and ON/OFF.
struct OemResistorRow {
    const char* name;
    int oemCode;
    std::array<int, 4> ohms;
};
inline constexpr std::array<OemResistorRow, 5> oemResistorTable = {{
    {"Mitsubishi", 0, {2687, 821, 146, 26}},
    {"BMW", 1, {63, 162, 1632, 343}},
    {"Toyota", 2, {417, 84, 200, 22}},
    {"Mazda", 4, {678, 2170, 121, 0}},
    {"Hyundai", 5, {220, 910, 0, 3900}},
}};
inline constexpr int kOemOthers = 6;
inline constexpr int kOemIx20 = 7;

// The OEM list has no entry for code 3.
int OemListIndexToCode(int index);
int OemCodeToListIndex(int code);

// A switch resistance and its 8-bit window on a divider with 680 ohms: the
// nominal reading +-6 counts.
int ResistorFromWindow(uint8_t upper, uint8_t lower);
void WindowFromResistor(int ohms, uint8_t& upper, uint8_t& lower);

// Buzzer list: 0 both, 1 limiter only, 2 cruise only, 3 neither.
int BuzzerIndex(bool limiter, bool cruise);
void BuzzerFromIndex(int index, bool& limiter, bool& cruise);

// One line of the pedal graph in an image of width w and height h.
struct PedalLine {
    int x0, y0, x1, y1;
};
PedalLine PedalGraphLine(uint16_t from, uint16_t to, int w, int h);

// The file "Save Default" writes: svtFolder + manufacturer_car_model.svt.
// Characters that would name another folder are replaced, so the file always
// lies in svtFolder and the name stays recognisable.
std::string SvtModelFilePath(const std::string& svtFolder, const std::string& manufacturer,
                             const std::string& carName, const std::string& modelText);

// The end of an edit, given the image from before it. Accepted without the
// CAN override: the edit remains except the CAN section, of which only the
// flag bits 5-7 keep their edited values. Accepted with override: the edit
// remains whole. Not accepted: the record returns to the before-image.
void SvtFinishEdit(const uint8_t* before, bool accepted, bool overrideCan);
