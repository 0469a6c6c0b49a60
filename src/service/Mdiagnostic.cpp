/*
 * Reads and writes two regions of module memory through VHApi: the programming record at
 * kProgramInfoAddress and the trouble-code counters at kDtcAddress, each with up to three
 * attempts. Both are mirrored in file-local buffers. The record buffer is tagged with
 * VHApi.connectCount, so WriteProgramRecord sends back reserved bytes only as the current connect
 * read them, and reads first when it has not. A failed read leaves a buffer as it was, and a
 * failed write puts it back, so the buffers show what the module last gave or took.
 */
#include "service/Mdiagnostic.h"

#include "service/Ctl_harlin.h"
#include "service/ModuleRetry.h"
#include "platform/UiText.h"

#include <cstdio>
#include <cstring>

namespace {

// Bytes 0 and 1 are checked for erased memory, the text starts at offset 2, and the last byte is
// always forced to 0.
uint8_t g_programInfo[kProgramInfoSize];
int8_t g_dtc[kDtcCount];
// The buffer holds the record as the module gave it, read during the connect
// numbered g_recordConnect.
bool g_recordHeld = false;
// A new connect changes VHApi.connectCount, which makes the held record stale for writing.
uint32_t g_recordConnect = 0;

constexpr int kAttempts = 3;

// Indexed by counter position; the texts are only marked for translation here, so they stay as
// written until shown.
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

// Writes are retried through RepeatModuleOperation with kAttempts tries, while reads use their own
// loop below.
bool WriteWithRetries(const uint8_t* data, uint16_t address, int count) {
    return RepeatModuleOperation(kAttempts, 0, [&] { VHApi.WriteMemory(data, address, count); });
}

// A ReadMemory return of 0 counts as success. Callers read into a local array and copy it only on
// success, so failed tries never touch the buffers.
bool ReadWithRetries(uint8_t* dest, uint16_t address, uint8_t count) {
    for (int i = 0; i < kAttempts; ++i)
        if (VHApi.ReadMemory(dest, address, count) == 0) return true;
    return false;
}

std::string FirmwareText() {
    char s[8];
    // Masked to 16 bits, so firmware 0x0203 prints as "0203".
    std::snprintf(s, sizeof s, "%04X", static_cast<unsigned>(VHApi.firmwareVersion) & 0xFFFFu);
    return s;
}

// Bytes of the UTF-8 character at i; a byte that starts no sound sequence
// counts as a character of its own.
size_t Utf8SequenceLength(const std::string& s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Example: 0xC3 0xA9 gives 2, while a lone 0x80, or a 0xE2 with too few bytes after it, gives
    // 1.
    size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

} // namespace

int ReadProgramInfo(std::string& text) {
    // With older firmware this returns 0 without module traffic and leaves the buffer unchanged.
    if (VHApi.firmwareVersion < kServiceFirmware) return 0;
    uint8_t read[kProgramInfoSize];
    if (!ReadWithRetries(read, kProgramInfoAddress, kProgramInfoSize)) return 0;
    std::memcpy(g_programInfo, read, sizeof g_programInfo);
    // Erased memory (0xFF...) is a module that was never programmed.
    if (g_programInfo[0] > 30 && g_programInfo[1] >= 30) std::memset(g_programInfo, 0, sizeof g_programInfo);
    // Keeps GetProgramText inside the buffer even when the module's text fills every byte.
    g_programInfo[kProgramInfoSize - 1] = 0;
    g_recordHeld = true;
    g_recordConnect = VHApi.connectCount;
    text = GetProgramText();
    return 1;
}

std::string ProgramTextCut(const std::string& text) {
    size_t bytes = 0;
    int characters = 0;
    // Example: 28 ASCII characters followed by a 2-byte character stop at 28 bytes, because 28 + 2
    // passes the 29-byte limit.
    while (bytes < text.size() && characters < kProgramTextMax) {
        size_t n = Utf8SequenceLength(text, bytes);
        if (bytes + n > static_cast<size_t>(kProgramTextMax)) break;
        bytes += n;
        ++characters;
    }
    return text.substr(0, bytes);
}

RecordWrite WriteProgramRecord(const std::string& text) {
    const bool serviceFirmware = VHApi.firmwareVersion >= kServiceFirmware;
    // The reserved bytes and the bytes after the text are the module's own:
    // they are sent back only as this connect read them.
    if (serviceFirmware && !(g_recordHeld && g_recordConnect == VHApi.connectCount)) {
        std::string ignored;
        ReadProgramInfo(ignored);
    }
    // This copy lets a NotRead or Refused outcome restore the buffer exactly.
    uint8_t held[kProgramInfoSize];
    std::memcpy(held, g_programInfo, sizeof held);
    const std::string cut = ProgramTextCut(text);
    // cut.size() is at most 29, so the terminator lands at index 31 at most, inside the buffer.
    std::memcpy(g_programInfo + 2, cut.data(), cut.size());
    g_programInfo[2 + cut.size()] = 0;
    // On old firmware the new text stays in the buffer and no restore happens.
    if (!serviceFirmware) return RecordWrite::OldFirmware;
    const RecordWrite outcome = !(g_recordHeld && g_recordConnect == VHApi.connectCount) ? RecordWrite::NotRead
                                : WriteWithRetries(g_programInfo, kProgramInfoAddress, kProgramInfoSize)
                                    ? RecordWrite::Written
                                    : RecordWrite::Refused;
    // A record the module did not take is not shown as its own: the buffer
    // goes back to what it held.
    if (outcome != RecordWrite::Written) std::memcpy(g_programInfo, held, sizeof held);
    return outcome;
}

// Collapses the outcome to 1 or 0 for callers that only need success.
int WriteProgramInfo(const std::string& text) { return WriteProgramRecord(text) == RecordWrite::Written ? 1 : 0; }

std::string RecordNotUpdatedText(RecordWrite outcome) {
    switch (outcome) {
    case RecordWrite::Written: return {};
    case RecordWrite::OldFirmware:
        return "programming record not updated: firmware " + FirmwareText() + " keeps no record";
    case RecordWrite::NotRead:
        // VHApi.errorText is whatever the last failed module operation left there.
        return "programming record not updated: it could not be read first (" + VHApi.errorText + ")";
    case RecordWrite::Refused:
        return "programming record not updated: the module did not confirm it (" + VHApi.errorText + ")";
    }
    return {};
}

std::string GetProgramText() {
    const char* s = reinterpret_cast<const char*>(g_programInfo + 2);
    // strnlen is bounded to the 30 bytes after the offset.
    return std::string(s, strnlen(s, kProgramInfoSize - 2));
}

const int8_t* ReadDtc(bool* fresh) {
    if (fresh) *fresh = false;
    // On old firmware the buffer comes back without a read, and fresh stays false.
    if (VHApi.firmwareVersion < kServiceFirmware) return g_dtc;
    uint8_t read[kDtcCount];
    if (ReadWithRetries(read, kDtcAddress, kDtcCount)) {
        std::memcpy(g_dtc, read, sizeof g_dtc);
        if (fresh) *fresh = true;
    }
    return g_dtc;
}

DtcClear ClearDtcDetailed() {
    // Clearing needs firmware 0x0204, one step above reading at 0x0203.
    if (VHApi.firmwareVersion < kClearDtcFirmware) return DtcClear::OldFirmware;
    uint8_t zeros[kDtcCount] = {};
    // On refusal the buffer keeps the counters as last read.
    if (!WriteWithRetries(zeros, kDtcAddress, kDtcCount)) return DtcClear::Refused;
    std::memset(g_dtc, 0, sizeof g_dtc);
    return DtcClear::Cleared;
}

int ClearDtc() { return ClearDtcDetailed() == DtcClear::Cleared ? 1 : 0; }

std::string DtcNotClearedText(DtcClear outcome) {
    switch (outcome) {
    case DtcClear::Cleared: return {};
    case DtcClear::OldFirmware:
        return "Trouble codes not cleared: firmware " + FirmwareText() + " cannot clear them; nothing was sent.";
    case DtcClear::Refused:
        return "Trouble codes not cleared: the module did not confirm the cleared counters (" + VHApi.errorText + ").";
    }
    return {};
}

const char* DtcText(int index) {
    // An out-of-range index gives "NA" instead of reading outside the table.
    return index >= 0 && index < kDtcCount ? kDtcTexts[index] : "NA";
}

void ResetServiceBuffers() {
    std::memset(g_programInfo, 0, sizeof g_programInfo);
    std::memset(g_dtc, 0, sizeof g_dtc);
    g_recordHeld = false;
    g_recordConnect = 0;
}
