#include "service/Mdiagnostic.h"

#include "service/Ctl_harlin.h"
#include "service/ModuleRetry.h"
#include "app/UiText.h"

#include <cstring>

namespace {

uint8_t g_programInfo[kProgramInfoSize];
int8_t g_dtc[kDtcCount];

constexpr int kAttempts = 3;

const char* const kDtcTexts[kDtcCount] = {
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "Command module key is hold over 20 seconds"),
    QT_TRANSLATE_NOOP("Messages", "Acceleration speed is over 9 Km/hr"),
    QT_TRANSLATE_NOOP("Messages", "Speed drops down below 33 Km/hr"),
    QT_TRANSLATE_NOOP("Messages", "Speed runs up over 250 Km/hr"),
    QT_TRANSLATE_NOOP("Messages", "Speed drops down below 75% set speed"),
    QT_TRANSLATE_NOOP("Messages", "Speed runs up over 150% set speed"),
    QT_TRANSLATE_NOOP("Messages", "Pedal signals error"),
    QT_TRANSLATE_NOOP("Messages", "RPM increase abnormally"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "Pedal voltage too high"),
    QT_TRANSLATE_NOOP("Messages", "Pedal voltage too low"),
    QT_TRANSLATE_NOOP("Messages", "Software clutch reason 1"),
    QT_TRANSLATE_NOOP("Messages", "Software clutch reason 2"),
    QT_TRANSLATE_NOOP("Messages", "Software clutch reason 3"),
    QT_TRANSLATE_NOOP("Messages", "Software clutch reason 4"),
    QT_TRANSLATE_NOOP("Messages", "Software clutch reason 5"),
    QT_TRANSLATE_NOOP("Messages", "Software clutch reason 6"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
    QT_TRANSLATE_NOOP("Messages", "NA"),
};

bool WriteWithRetries(const uint8_t* data, uint16_t address, int count) {
    return RepeatModuleOperation(kAttempts, 0, [&] { VHApi.WriteMemory(data, address, count); });
}

bool ReadWithRetries(uint8_t* dest, uint16_t address, uint8_t count) {
    for (int i = 0; i < kAttempts; ++i)
        if (VHApi.ReadMemory(dest, address, count) == 0) return true;
    return false;
}

} // namespace

int ReadProgramInfo(std::string& text) {
    if (VHApi.firmwareVersion < kServiceFirmware) return 0;
    uint8_t read[kProgramInfoSize];
    if (!ReadWithRetries(read, kProgramInfoAddress, kProgramInfoSize)) return 0;
    std::memcpy(g_programInfo, read, sizeof g_programInfo);
    // Erased memory (0xFF...) is a module that was never programmed.
    if (g_programInfo[0] > 30 && g_programInfo[1] >= 30) std::memset(g_programInfo, 0, sizeof g_programInfo);
    g_programInfo[kProgramInfoSize - 1] = 0;
    text = GetProgramText();
    return 1;
}

int WriteProgramInfo(const std::string& text) {
    size_t n = text.size() < static_cast<size_t>(kProgramTextMax) ? text.size() : kProgramTextMax;
    std::memcpy(g_programInfo + 2, text.data(), n);
    g_programInfo[2 + n] = 0;
    if (VHApi.firmwareVersion < kServiceFirmware) return 0;
    return WriteWithRetries(g_programInfo, kProgramInfoAddress, kProgramInfoSize) ? 1 : 0;
}

std::string GetProgramText() {
    const char* s = reinterpret_cast<const char*>(g_programInfo + 2);
    return std::string(s, strnlen(s, kProgramInfoSize - 2));
}

const int8_t* ReadDtc() {
    if (VHApi.firmwareVersion < kServiceFirmware) return g_dtc;
    uint8_t read[kDtcCount];
    if (ReadWithRetries(read, kDtcAddress, kDtcCount)) std::memcpy(g_dtc, read, sizeof g_dtc);
    return g_dtc;
}

int ClearDtc() {
    std::memset(g_dtc, 0, sizeof g_dtc);
    if (VHApi.firmwareVersion < kClearDtcFirmware) return 0;
    uint8_t zeros[kDtcCount] = {};
    return WriteWithRetries(zeros, kDtcAddress, kDtcCount) ? 1 : 0;
}

const char* DtcText(int index) {
    return index >= 0 && index < kDtcCount ? kDtcTexts[index] : "NA";
}

void ResetServiceBuffers() {
    std::memset(g_programInfo, 0, sizeof g_programInfo);
    std::memset(g_dtc, 0, sizeof g_dtc);
}
