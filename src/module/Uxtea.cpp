/*
 * Implements the XTEA block cipher with key words and round delta taken from the deployment
 * values. The key is built lazily once, through Key(). Encipher and Decipher each work on one
 * 8-byte block read and written big-endian. EncodeBuffer and DecodeBuffer apply them with 32
 * cycles to each block of a length that must be a multiple of 8.
 */
#include "module/Uxtea.h"

#include "platform/Bytes.h"
#include "platform/Deployment.h"

#include <mutex>

namespace {

struct XteaKey {
    uint32_t k[4] = {0, 0, 0, 0};
    uint32_t delta = 0;
};

std::once_flag g_once;
XteaKey g_key;

XteaKey MakeKey() {
    const DeploymentValues& d = Deployment();
    XteaKey key;
    // Up to 16 key characters are copied, and a shorter key leaves the remaining bytes zero. The
    // 16 bytes then become four big-endian words.
    uint8_t chars[16] = {};
    for (size_t i = 0; i < 16 && i < d.codewordKey.size(); ++i)
        chars[i] = static_cast<uint8_t>(d.codewordKey[i]);
    for (int w = 0; w < 4; ++w) key.k[w] = GetU32BE(chars + 4 * w);
    key.delta = d.xteaDelta;
    return key;
}

// Loaded once per process, before the first use, from any thread.
const XteaKey& Key() {
    std::call_once(g_once, [] { g_key = MakeKey(); });
    return g_key;
}

} // namespace

void XteaReloadKey() {
    // Calling Key() first makes sure call_once has already run, so it cannot later overwrite the
    // key set on the next line.
    Key();
    g_key = MakeKey();
}

void Encipher(unsigned cycles, const uint8_t* src, uint8_t* dst) {
    const XteaKey& key = Key();
    uint32_t a = GetU32BE(src), b = GetU32BE(src + 4), sum = 0;
    for (unsigned i = 0; i < cycles; ++i) {
        // The first half picks its key word by the low 2 bits of sum before delta is added. The
        // second half picks by bits 11 and 12 after it.
        a += (((b << 4) ^ (b >> 5)) + b) ^ (sum + key.k[sum & 3]);
        sum += key.delta;
        b += (((a << 4) ^ (a >> 5)) + a) ^ (sum + key.k[(sum >> 11) & 3]);
    }
    PutU32BE(dst, a);
    PutU32BE(dst + 4, b);
}

void Decipher(unsigned cycles, const uint8_t* src, uint8_t* dst) {
    const XteaKey& key = Key();
    // Sum starts at delta times cycles modulo 2^32, the value Encipher ends on, and the steps undo
    // Encipher's in reverse order.
    uint32_t a = GetU32BE(src), b = GetU32BE(src + 4), sum = key.delta * cycles;
    for (unsigned i = 0; i < cycles; ++i) {
        b -= (((a << 4) ^ (a >> 5)) + a) ^ (sum + key.k[(sum >> 11) & 3]);
        sum -= key.delta;
        a -= (((b << 4) ^ (b >> 5)) + b) ^ (sum + key.k[sum & 3]);
    }
    PutU32BE(dst, a);
    PutU32BE(dst + 4, b);
}

int EncodeBuffer(const uint8_t* src, uint16_t length, uint8_t* dst) {
    // The length is checked before anything is written. Each block is read whole before it is
    // written, so the same buffer can be both source and destination.
    if (length % 8 != 0) return 1;
    for (uint16_t off = 0; off < length; off += 8) Encipher(32, src + off, dst + off);
    return 0;
}

int DecodeBuffer(const uint8_t* src, uint16_t length, uint8_t* dst) {
    if (length % 8 != 0) return 1;
    for (uint16_t off = 0; off < length; off += 8) Decipher(32, src + off, dst + off);
    return 0;
}

uint16_t PaddedLength(uint16_t length) {
    // Rounding works like this: 13 + 7 = 20, and masking the low 3 bits gives 16. Lengths above
    // 65528 wrap to 0 in the cast back.
    return static_cast<uint16_t>((length + 7u) & ~7u);
}
