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
// 1 when the module took the record. The buffer takes the text (at most 29
// characters) even when nothing is sent.
int WriteProgramInfo(const std::string& text);
// The text of the buffered record, without module traffic.
std::string GetProgramText();

// The 24 counters (signed; above 0 means the code is stored), read when the
// firmware allows; after failed reads the buffer holds what it held before.
const int8_t* ReadDtc();
// 1 when the module took the zeroed counters; the buffer is zeroed either way.
int ClearDtc();

// The text of a trouble code, "NA" for an index without one.
const char* DtcText(int index);

// Back to the start state (zero buffers); for tests.
void ResetServiceBuffers();
