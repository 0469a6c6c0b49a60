#pragma once
// Service functions on module memory: the programming information record
// (the text stored when a module is programmed for a car) and the trouble-code
// counters. They work through VHApi's ReadMemory/WriteMemory and keep the last
// record and counters in process-wide buffers.
#include <cstdint>
#include <string>

inline constexpr uint16_t kProgramInfoAddress = 0x0100;
inline constexpr int kProgramInfoSize = 32;
inline constexpr int kProgramTextMax = 29;
inline constexpr uint16_t kDtcAddress = 0x0130;
inline constexpr int kDtcCount = 24;

// Firmware from which the record and the counters can be read, and from which
// the counters can be cleared.
inline constexpr int kServiceFirmware = 0x0203;
inline constexpr int kClearDtcFirmware = 0x0204;

// 1 when the record was read (text set), else 0: firmware too old or three
// failed reads. A blank record reads as an empty text.
int ReadProgramInfo(std::string& text);
// How a write of the programming record ended.
enum class RecordWrite {
    Written,     // the module took the record
    OldFirmware, // the firmware keeps no record: nothing sent
    NotRead,     // the module's record could not be read first: nothing sent,
                 // so its reserved bytes are never overwritten with zeros
    Refused,     // three writes failed (errorCode and errorText say why)
};

// 1 when the module took the record (WriteProgramRecord gave Written).
int WriteProgramInfo(const std::string& text);
// The buffer takes the text (see ProgramTextCut); on firmware that keeps no
// record it keeps it although nothing is sent, but a record the module did
// not take (NotRead, Refused) leaves the buffer as it was, so that it shows
// what the module holds. The record goes out only over the module's own:
// when this connect has not read it yet, it is read first.
RecordWrite WriteProgramRecord(const std::string& text);
// Empty for Written; otherwise why the module's record was not updated.
std::string RecordNotUpdatedText(RecordWrite outcome);
// The text a record keeps: at most 29 characters, and no more than its 29
// bytes hold; a UTF-8 character is never cut in two.
std::string ProgramTextCut(const std::string& text);
// The text of the buffered record, without module traffic.
std::string GetProgramText();

// The 24 counters (signed; above 0 means the code is stored), read when the
// firmware allows; after failed reads the buffer holds what it held before.
// fresh (optional) tells whether they were read just now.
const int8_t* ReadDtc(bool* fresh = nullptr);

enum class DtcClear { Cleared, OldFirmware, Refused };
// 1 when the module took the zeroed counters. The buffer is zeroed only then:
// counters that are still stored in the module are not shown as cleared.
int ClearDtc();
DtcClear ClearDtcDetailed();
// Empty for Cleared; otherwise why nothing was cleared.
std::string DtcNotClearedText(DtcClear outcome);

// The text of a trouble code, "NA" for an index without one.
const char* DtcText(int index);

// Back to the start state (zero buffers); for tests.
void ResetServiceBuffers();
