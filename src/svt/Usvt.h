#pragma once
// The parameter set (SVT): one 88-byte record held exactly as its byte image
// (multi-byte fields big-endian, bytes 86-87 a CRC-16 of bytes 0-85), the
// program's current record svtRecord, and the operations on it. Every path
// that moves a parameter set takes an image, changes the copy and hands it back.
#include <cstdint>
#include <string>

inline constexpr int kSvtSize = 88;
inline constexpr int kSvtOldSize = 82;

struct T_SVT_REC {
    uint8_t image[kSvtSize] = {};
    // Named accessors for every field live here (see Usvt.cpp).
};

// The current parameter set: all zero at start.
extern T_SVT_REC svtRecord;
// Where the CAN data of svtRecord came from: 0 nothing, 1 unprotected file,
// 2 protected source, 4 web service, 5 CAN override from an opened file.
extern uint8_t SvtOrigin;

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

// Parameter files and the CAN message text.
bool SvtLoadFile(const std::string& path, bool keepCan);
bool SvtSaveFile(const std::string& path);
int SvtParseCanText(const std::string& text);
