#pragma once
// Shared between the record unit and the file unit only.
#include <cstdint>

// Takes an 82-byte old image (check value at 50-51) into svtRecord with the
// corrections of SvtSetImage; bytes 52-57 keep their values. Reads only 82
// bytes. 0 = taken, 1 = check value wrong (svtRecord unchanged).
int SvtSetOldImage(const uint8_t* oldImage);

// Converts the MSB/LSB of all four signals of an image from the other
// numbering into the record's own.
void SvtSwapAllBitPositions(uint8_t* image);
