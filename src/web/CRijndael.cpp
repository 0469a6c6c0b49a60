/*
 * Implements Rijndael with key and block lengths of 16, 24 or 32 bytes, in CBC, CFB or a plain
 * block-by-block mode, using lookup tables computed at compile time from GF(2^8) arithmetic. Init
 * must come first: it expands the key into forward round keys and reversed ones for the equivalent
 * inverse cipher, and sets the chain block. 16-byte blocks take the unrolled Aes4 path, wider ones
 * the generic CipherT. chain_ carries over between calls, so consecutive Encrypt or Decrypt calls
 * continue one stream until Init runs again.
 */
#include "web/CRijndael.h"

#include "platform/Bytes.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

// --- tables, built at compile time from the field arithmetic ---------------

constexpr uint8_t XTime(uint8_t x) {
    // Multiplies by x in GF(2^8): shifts left and, when the top bit falls out, reduces with 0x1B,
    // so XTime(0x80) is 0x1B.
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    // Shift-and-add: each set bit of b adds the current multiple of a, which doubles every step;
    // Mul(s, 3) is s ^ XTime(s).
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

struct Tables {
    uint8_t sbox[256] = {};
    uint8_t inv[256] = {};
    uint32_t te[4][256] = {};
    uint32_t td[4][256] = {};
};

constexpr uint32_t Ror8(uint32_t w) { return (w >> 8) | (w << 24); }

constexpr Tables MakeTables() {
    Tables t;
    // Powers and logarithms of the generator 3 give the field inverses cheaply.
    uint8_t pow[255] = {};
    uint8_t log[256] = {};
    // Each step multiplies v by 3 (v ^ 2v). Because 3 generates all 255 nonzero elements, pow and
    // log cover them all, and the inverse of x is pow[255 - log x].
    uint8_t v = 1;
    for (int i = 0; i < 255; ++i) {
        pow[i] = v;
        log[v] = static_cast<uint8_t>(i);
        v = static_cast<uint8_t>(v ^ XTime(v));
    }
    for (int x = 0; x < 256; ++x) {
        // multiplicative inverse, then the affine map
        const uint8_t invx = x == 0 ? 0 : pow[(255 - log[x]) % 255];
        // The affine step XORs the inverse with its left rotations by 1 to 4 bits and then with
        // 0x63; inv is filled as the exact reverse of sbox.
        uint8_t s = invx;
        uint8_t r = invx;
        for (int i = 0; i < 4; ++i) {
            r = static_cast<uint8_t>((r << 1) | (r >> 7));
            s ^= r;
        }
        s ^= 0x63;
        t.sbox[x] = s;
        t.inv[s] = static_cast<uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        uint8_t s = t.sbox[x];
        // Each forward entry is the column (2s, s, s, 3s), and each inverse entry is (14i, 9i,
        // 13i, 11i) built from the inverse S-box. te[k] and td[k] hold the same word rotated right
        // by 8k bits, one per state row.
        uint32_t e = (uint32_t(Mul(s, 2)) << 24) | (uint32_t(s) << 16) | (uint32_t(s) << 8) | Mul(s, 3);
        uint8_t i = t.inv[x];
        uint32_t d = (uint32_t(Mul(i, 14)) << 24) | (uint32_t(Mul(i, 9)) << 16) |
                     (uint32_t(Mul(i, 13)) << 8) | Mul(i, 11);
        for (int k = 0; k < 4; ++k) {
            t.te[k][x] = e;
            t.td[k][x] = d;
            e = Ror8(e);
            d = Ror8(d);
        }
    }
    return t;
}

constexpr Tables kT = MakeTables();

inline uint32_t SubWord(uint32_t w) {
    return (uint32_t(kT.sbox[w >> 24]) << 24) | (uint32_t(kT.sbox[(w >> 16) & 0xFF]) << 16) |
           (uint32_t(kT.sbox[(w >> 8) & 0xFF]) << 8) | kT.sbox[w & 0xFF];
}

// InvMixColumns of one word, through the decryption tables.
inline uint32_t InvMix(uint32_t w) {
    // td already includes the inverse S-box, so indexing it with sbox of each byte cancels that
    // substitution and leaves only InvMixColumns, which Init applies to the inner decryption round
    // keys.
    return kT.td[0][kT.sbox[w >> 24]] ^ kT.td[1][kT.sbox[(w >> 16) & 0xFF]] ^
           kT.td[2][kT.sbox[(w >> 8) & 0xFF]] ^ kT.td[3][kT.sbox[w & 0xFF]];
}

// Row shifts of Rijndael: rows 1..3 move by these many columns.
// Row shifts of Rijndael: rows 1..3 move left by these many columns (right,
// for the inverse cipher).
template <int Nb, bool Inverse> struct Shift {
    // For 32-byte blocks the shifts are 1, 3 and 4. The inverse uses Nb minus each shift, so row 1
    // of a 24-byte block reads column j + 5.
    static constexpr int r1 = 1, r2 = Nb == 8 ? 3 : 2, r3 = Nb == 8 ? 4 : 3;
    static constexpr int c1 = Inverse ? Nb - r1 : r1;
    static constexpr int c2 = Inverse ? Nb - r2 : r2;
    static constexpr int c3 = Inverse ? Nb - r3 : r3;
};

// One block of any width through the round tables: the forward cipher, or the
// equivalent inverse cipher with its own round keys.
template <int Nb, bool Inverse>
void CipherT(const uint32_t* rk, int rounds, const uint8_t* in, uint8_t* out) {
    constexpr int c1 = Shift<Nb, Inverse>::c1, c2 = Shift<Nb, Inverse>::c2, c3 = Shift<Nb, Inverse>::c3;
    const auto& T = Inverse ? kT.td : kT.te;
    const uint8_t* S = Inverse ? kT.inv : kT.sbox;
    uint32_t s[Nb], t[Nb];
    // Initial AddRoundKey first, then rounds - 1 table rounds written into t and copied back so no
    // input word is overwritten while still needed, then a final round of plain S-box bytes
    // without column mixing.
    for (int j = 0; j < Nb; ++j) s[j] = GetU32BE(in + 4 * j) ^ rk[j];
    for (int r = 1; r < rounds; ++r) {
        rk += Nb;
        for (int j = 0; j < Nb; ++j) {
            t[j] = T[0][s[j] >> 24] ^ T[1][(s[(j + c1) % Nb] >> 16) & 0xFF] ^
                   T[2][(s[(j + c2) % Nb] >> 8) & 0xFF] ^ T[3][s[(j + c3) % Nb] & 0xFF] ^ rk[j];
        }
        for (int j = 0; j < Nb; ++j) s[j] = t[j];
    }
    rk += Nb;
    for (int j = 0; j < Nb; ++j) {
        uint32_t w = (uint32_t(S[s[j] >> 24]) << 24) | (uint32_t(S[(s[(j + c1) % Nb] >> 16) & 0xFF]) << 16) |
                     (uint32_t(S[(s[(j + c2) % Nb] >> 8) & 0xFF]) << 8) | S[s[(j + c3) % Nb] & 0xFF];
        PutU32BE(out + 4 * j, w ^ rk[j]);
    }
}

// AES proper (16-byte blocks) on four state words, two rounds per turn: the
// hot path of every text operation. The inverse cipher takes the columns in
// the opposite turn, (a, d, c, b) where the forward one takes (a, b, c, d).
template <bool Inverse> struct Aes4 {
    static uint32_t Round(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t k) {
        const auto& T = Inverse ? kT.td : kT.te;
        if (Inverse) std::swap(b, d);
        return T[0][a >> 24] ^ T[1][(b >> 16) & 0xFF] ^ T[2][(c >> 8) & 0xFF] ^ T[3][d & 0xFF] ^ k;
    }
    static uint32_t Last(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t k) {
        const uint8_t* S = Inverse ? kT.inv : kT.sbox;
        if (Inverse) std::swap(b, d);
        return ((uint32_t(S[a >> 24]) << 24) | (uint32_t(S[(b >> 16) & 0xFF]) << 16) |
                (uint32_t(S[(c >> 8) & 0xFF]) << 8) | S[d & 0xFF]) ^ k;
    }
    static void Block(const uint32_t* rk, int rounds, uint32_t w[4]) {
        uint32_t s0 = w[0] ^ rk[0], s1 = w[1] ^ rk[1], s2 = w[2] ^ rk[2], s3 = w[3] ^ rk[3];
        uint32_t t0, t1, t2, t3;
        // Each turn runs two rounds, s to t and t to s, except the last turn, which stops after t.
        // For 10 rounds that is 5 t-steps and 4 s-steps, nine full rounds, after which rk points
        // at words 40-43 for Last.
        for (int r = rounds >> 1;;) {
            t0 = Round(s0, s1, s2, s3, rk[4]);
            t1 = Round(s1, s2, s3, s0, rk[5]);
            t2 = Round(s2, s3, s0, s1, rk[6]);
            t3 = Round(s3, s0, s1, s2, rk[7]);
            rk += 8;
            if (--r == 0) break;
            s0 = Round(t0, t1, t2, t3, rk[0]);
            s1 = Round(t1, t2, t3, t0, rk[1]);
            s2 = Round(t2, t3, t0, t1, rk[2]);
            s3 = Round(t3, t0, t1, t2, rk[3]);
        }
        w[0] = Last(t0, t1, t2, t3, rk[0]);
        w[1] = Last(t1, t2, t3, t0, rk[1]);
        w[2] = Last(t2, t3, t0, t1, rk[2]);
        w[3] = Last(t3, t0, t1, t2, rk[3]);
    }
};

inline void Load4(const uint8_t* p, uint32_t w[4]) {
    for (int i = 0; i < 4; ++i) w[i] = GetU32BE(p + 4 * i);
}
inline void Store4(uint8_t* p, const uint32_t w[4]) {
    for (int i = 0; i < 4; ++i) PutU32BE(p + 4 * i, w[i]);
}

template <bool Inverse>
void CipherBlock(const uint32_t* rk, int rounds, int blockLength, const uint8_t* in, uint8_t* out) {
    // Any length other than 16 or 24 takes the 32-byte path; Init admits only these three.
    if (blockLength == 16) {
        uint32_t w[4];
        Load4(in, w);
        Aes4<Inverse>::Block(rk, rounds, w);
        Store4(out, w);
    } else if (blockLength == 24) {
        CipherT<6, Inverse>(rk, rounds, in, out);
    } else {
        CipherT<8, Inverse>(rk, rounds, in, out);
    }
}

inline void XorBlock(uint8_t* dst, const uint8_t* a, const uint8_t* b, int n) {
    for (int i = 0; i < n; ++i) dst[i] = a[i] ^ b[i];
}

} // namespace

void CRijndael::Init(const uint8_t* key, const uint8_t* iv, int keyLength, int blockLength) {
    if (key == nullptr) throw CRijndaelError("Empty key");
    if (keyLength != 16 && keyLength != 24 && keyLength != 32)
        throw CRijndaelError("Incorrect key length");
    if (blockLength != 16 && blockLength != 24 && blockLength != 32)
        throw CRijndaelError("Incorrect block length");

    keyLength_ = keyLength;
    blockLength_ = blockLength;
    const int nk = keyLength / 4;
    const int nb = blockLength / 4;
    // The round count follows the larger of key and block words: a 16-byte key with a 32-byte
    // block gives nk 4, nb 8, 14 rounds and 120 key words.
    rounds_ = (nk > nb ? nk : nb) + 6;
    const int total = nb * (rounds_ + 1);

    uint32_t w[(kMaxRounds + 1) * kMaxBlockWords];
    for (int i = 0; i < nk; ++i) w[i] = GetU32BE(key + 4 * i);
    uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        uint32_t temp = w[i - 1];
        // Every nk-th word is rotated, substituted and mixed with rcon, which doubles in the field
        // each time; 32-byte keys also substitute the word four past each such step.
        if (i % nk == 0) {
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (uint32_t(rcon) << 24);
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - nk] ^ temp;
    }
    std::memcpy(encKey_, w, sizeof(uint32_t) * total);

    // Equivalent inverse cipher: round keys reversed, inner ones through InvMixColumns.
    for (int r = 0; r <= rounds_; ++r) {
        const uint32_t* src = w + (rounds_ - r) * nb;
        uint32_t* dst = decKey_ + r * nb;
        for (int j = 0; j < nb; ++j) dst[j] = (r == 0 || r == rounds_) ? src[j] : InvMix(src[j]);
    }

    // A null iv leaves a zero chain block, and each Init call resets the chain.
    std::memset(chain_, 0, sizeof chain_);
    if (iv) std::memcpy(chain_, iv, blockLength);
    initialized_ = true;
}

void CRijndael::Check(size_t length) const {
    if (!initialized_) throw CRijndaelError("Object not Initialized");
    if (length % blockLength_ != 0) throw CRijndaelError("Data not multiple of Block Size");
}

void CRijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    CipherBlock<false>(encKey_, rounds_, blockLength_, in, out);
}

void CRijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    CipherBlock<true>(decKey_, rounds_, blockLength_, in, out);
}

void CRijndael::Encrypt(const uint8_t* in, uint8_t* out, size_t length, int mode) {
    Check(length);
    const int bl = blockLength_;
    uint8_t tmp[32];
    // Any mode value other than CBC and CFB encrypts each block on its own. A zero length passes
    // Check and does nothing.
    for (size_t off = 0; off < length; off += bl) {
        const uint8_t* src = in + off;
        uint8_t* dst = out + off;
        switch (mode) {
        case CBC:
            XorBlock(tmp, src, chain_, bl);
            EncryptBlock(tmp, dst);
            std::memcpy(chain_, dst, bl);
            break;
        case CFB:
            EncryptBlock(chain_, tmp);
            XorBlock(dst, src, tmp, bl);
            std::memcpy(chain_, dst, bl);
            break;
        default:
            EncryptBlock(src, dst);
            break;
        }
    }
}

void CRijndael::Decrypt(const uint8_t* in, uint8_t* out, size_t length, int mode) {
    Check(length);
    const int bl = blockLength_;
    uint8_t tmp[32];
    uint8_t cipher[32];
    for (size_t off = 0; off < length; off += bl) {
        const uint8_t* src = in + off;
        uint8_t* dst = out + off;
        switch (mode) {
        case CBC:
            std::memcpy(cipher, src, bl); // in may be out
            DecryptBlock(cipher, tmp);
            XorBlock(dst, tmp, chain_, bl);
            // In both modes the saved ciphertext, not the output, becomes the next chain block.
            std::memcpy(chain_, cipher, bl);
            break;
        case CFB:
            std::memcpy(cipher, src, bl);
            // CFB decrypts with the forward cipher: the keystream is the encryption of the
            // previous ciphertext block.
            EncryptBlock(chain_, tmp);
            XorBlock(dst, cipher, tmp, bl);
            std::memcpy(chain_, cipher, bl);
            break;
        default:
            DecryptBlock(src, dst);
            break;
        }
    }
}
