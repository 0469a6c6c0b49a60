#pragma once
// The module cipher: XTEA (64-bit blocks, 128-bit key, 32 cycles) with the
// deployment's own round constant and the codeword key shared with the module
// firmware. Each 8-byte block is enciphered on its own; callers pad.
#include <cstdint>

void Encipher(unsigned cycles, const uint8_t* src, uint8_t* dst);
void Decipher(unsigned cycles, const uint8_t* src, uint8_t* dst);

// 0 on success; 1 when length is not a multiple of 8 (nothing is written).
// Source and destination may be the same buffer or disjoint ones.
int EncodeBuffer(const uint8_t* src, uint16_t length, uint8_t* dst);
int DecodeBuffer(const uint8_t* src, uint16_t length, uint8_t* dst);

// length rounded up to a multiple of 8.
uint16_t PaddedLength(uint16_t length);

// The key words and delta are taken from the deployment values on first use.
// Tests that change the deployment values call this to take them again.
void XteaReloadKey();
