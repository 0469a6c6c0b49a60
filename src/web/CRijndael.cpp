#include "web/CRijndael.h"

#include "platform/Bytes.h"

#include <array>
#include <cstring>

namespace {

// --- tables, built at compile time from the field arithmetic ---------------

constexpr uint8_t XTime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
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
    for (int x = 0; x < 256; ++x) {
        // multiplicative inverse, then the affine map
        uint8_t invx = 0;
        if (x != 0) {
            for (int y = 1; y < 256; ++y) {
                if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
                    invx = static_cast<uint8_t>(y);
                    break;
                }
            }
        }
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
    return kT.td[0][kT.sbox[w >> 24]] ^ kT.td[1][kT.sbox[(w >> 16) & 0xFF]] ^
           kT.td[2][kT.sbox[(w >> 8) & 0xFF]] ^ kT.td[3][kT.sbox[w & 0xFF]];
}

// Row shifts of Rijndael: rows 1..3 move by these many columns.
template <int Nb> struct Shift {
    static constexpr int c1 = 1, c2 = Nb == 8 ? 3 : 2, c3 = Nb == 8 ? 4 : 3;
};

template <int Nb>
void EncryptT(const uint32_t* rk, int rounds, const uint8_t* in, uint8_t* out) {
    constexpr int c1 = Shift<Nb>::c1, c2 = Shift<Nb>::c2, c3 = Shift<Nb>::c3;
    uint32_t s[Nb], t[Nb];
    for (int j = 0; j < Nb; ++j) s[j] = GetU32BE(in + 4 * j) ^ rk[j];
    for (int r = 1; r < rounds; ++r) {
        rk += Nb;
        for (int j = 0; j < Nb; ++j) {
            t[j] = kT.te[0][s[j] >> 24] ^ kT.te[1][(s[(j + c1) % Nb] >> 16) & 0xFF] ^
                   kT.te[2][(s[(j + c2) % Nb] >> 8) & 0xFF] ^ kT.te[3][s[(j + c3) % Nb] & 0xFF] ^
                   rk[j];
        }
        for (int j = 0; j < Nb; ++j) s[j] = t[j];
    }
    rk += Nb;
    for (int j = 0; j < Nb; ++j) {
        uint32_t w = (uint32_t(kT.sbox[s[j] >> 24]) << 24) |
                     (uint32_t(kT.sbox[(s[(j + c1) % Nb] >> 16) & 0xFF]) << 16) |
                     (uint32_t(kT.sbox[(s[(j + c2) % Nb] >> 8) & 0xFF]) << 8) |
                     kT.sbox[s[(j + c3) % Nb] & 0xFF];
        PutU32BE(out + 4 * j, w ^ rk[j]);
    }
}

template <int Nb>
void DecryptT(const uint32_t* rk, int rounds, const uint8_t* in, uint8_t* out) {
    constexpr int c1 = Nb - Shift<Nb>::c1, c2 = Nb - Shift<Nb>::c2, c3 = Nb - Shift<Nb>::c3;
    uint32_t s[Nb], t[Nb];
    for (int j = 0; j < Nb; ++j) s[j] = GetU32BE(in + 4 * j) ^ rk[j];
    for (int r = 1; r < rounds; ++r) {
        rk += Nb;
        for (int j = 0; j < Nb; ++j) {
            t[j] = kT.td[0][s[j] >> 24] ^ kT.td[1][(s[(j + c1) % Nb] >> 16) & 0xFF] ^
                   kT.td[2][(s[(j + c2) % Nb] >> 8) & 0xFF] ^ kT.td[3][s[(j + c3) % Nb] & 0xFF] ^
                   rk[j];
        }
        for (int j = 0; j < Nb; ++j) s[j] = t[j];
    }
    rk += Nb;
    for (int j = 0; j < Nb; ++j) {
        uint32_t w = (uint32_t(kT.inv[s[j] >> 24]) << 24) |
                     (uint32_t(kT.inv[(s[(j + c1) % Nb] >> 16) & 0xFF]) << 16) |
                     (uint32_t(kT.inv[(s[(j + c2) % Nb] >> 8) & 0xFF]) << 8) |
                     kT.inv[s[(j + c3) % Nb] & 0xFF];
        PutU32BE(out + 4 * j, w ^ rk[j]);
    }
}

// AES proper (16-byte blocks), on four state words, two rounds per turn.
#define MR_TE(a, b, c, d, k)                                                                  \
    (kT.te[0][(a) >> 24] ^ kT.te[1][((b) >> 16) & 0xFF] ^ kT.te[2][((c) >> 8) & 0xFF] ^       \
     kT.te[3][(d) & 0xFF] ^ (k))
#define MR_TD(a, b, c, d, k)                                                                  \
    (kT.td[0][(a) >> 24] ^ kT.td[1][((b) >> 16) & 0xFF] ^ kT.td[2][((c) >> 8) & 0xFF] ^       \
     kT.td[3][(d) & 0xFF] ^ (k))

inline void Encrypt4(const uint32_t* rk, int rounds, uint32_t w[4]) {
    uint32_t s0 = w[0] ^ rk[0], s1 = w[1] ^ rk[1], s2 = w[2] ^ rk[2], s3 = w[3] ^ rk[3];
    uint32_t t0, t1, t2, t3;
    for (int r = rounds >> 1;;) {
        t0 = MR_TE(s0, s1, s2, s3, rk[4]);
        t1 = MR_TE(s1, s2, s3, s0, rk[5]);
        t2 = MR_TE(s2, s3, s0, s1, rk[6]);
        t3 = MR_TE(s3, s0, s1, s2, rk[7]);
        rk += 8;
        if (--r == 0) break;
        s0 = MR_TE(t0, t1, t2, t3, rk[0]);
        s1 = MR_TE(t1, t2, t3, t0, rk[1]);
        s2 = MR_TE(t2, t3, t0, t1, rk[2]);
        s3 = MR_TE(t3, t0, t1, t2, rk[3]);
    }
    const uint8_t* S = kT.sbox;
    w[0] = ((uint32_t(S[t0 >> 24]) << 24) | (uint32_t(S[(t1 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t2 >> 8) & 0xFF]) << 8) | S[t3 & 0xFF]) ^ rk[0];
    w[1] = ((uint32_t(S[t1 >> 24]) << 24) | (uint32_t(S[(t2 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t3 >> 8) & 0xFF]) << 8) | S[t0 & 0xFF]) ^ rk[1];
    w[2] = ((uint32_t(S[t2 >> 24]) << 24) | (uint32_t(S[(t3 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t0 >> 8) & 0xFF]) << 8) | S[t1 & 0xFF]) ^ rk[2];
    w[3] = ((uint32_t(S[t3 >> 24]) << 24) | (uint32_t(S[(t0 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t1 >> 8) & 0xFF]) << 8) | S[t2 & 0xFF]) ^ rk[3];
}

inline void Decrypt4(const uint32_t* rk, int rounds, uint32_t w[4]) {
    uint32_t s0 = w[0] ^ rk[0], s1 = w[1] ^ rk[1], s2 = w[2] ^ rk[2], s3 = w[3] ^ rk[3];
    uint32_t t0, t1, t2, t3;
    for (int r = rounds >> 1;;) {
        t0 = MR_TD(s0, s3, s2, s1, rk[4]);
        t1 = MR_TD(s1, s0, s3, s2, rk[5]);
        t2 = MR_TD(s2, s1, s0, s3, rk[6]);
        t3 = MR_TD(s3, s2, s1, s0, rk[7]);
        rk += 8;
        if (--r == 0) break;
        s0 = MR_TD(t0, t3, t2, t1, rk[0]);
        s1 = MR_TD(t1, t0, t3, t2, rk[1]);
        s2 = MR_TD(t2, t1, t0, t3, rk[2]);
        s3 = MR_TD(t3, t2, t1, t0, rk[3]);
    }
    const uint8_t* S = kT.inv;
    w[0] = ((uint32_t(S[t0 >> 24]) << 24) | (uint32_t(S[(t3 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t2 >> 8) & 0xFF]) << 8) | S[t1 & 0xFF]) ^ rk[0];
    w[1] = ((uint32_t(S[t1 >> 24]) << 24) | (uint32_t(S[(t0 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t3 >> 8) & 0xFF]) << 8) | S[t2 & 0xFF]) ^ rk[1];
    w[2] = ((uint32_t(S[t2 >> 24]) << 24) | (uint32_t(S[(t1 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t0 >> 8) & 0xFF]) << 8) | S[t3 & 0xFF]) ^ rk[2];
    w[3] = ((uint32_t(S[t3 >> 24]) << 24) | (uint32_t(S[(t2 >> 16) & 0xFF]) << 16) |
            (uint32_t(S[(t1 >> 8) & 0xFF]) << 8) | S[t0 & 0xFF]) ^ rk[3];
}
#undef MR_TE
#undef MR_TD

inline void Load4(const uint8_t* p, uint32_t w[4]) {
    for (int i = 0; i < 4; ++i) w[i] = GetU32BE(p + 4 * i);
}
inline void Store4(uint8_t* p, const uint32_t w[4]) {
    for (int i = 0; i < 4; ++i) PutU32BE(p + 4 * i, w[i]);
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
    rounds_ = (nk > nb ? nk : nb) + 6;
    const int total = nb * (rounds_ + 1);

    uint32_t w[(kMaxRounds + 1) * kMaxBlockWords];
    for (int i = 0; i < nk; ++i) w[i] = GetU32BE(key + 4 * i);
    uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        uint32_t temp = w[i - 1];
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

    std::memset(chain_, 0, sizeof chain_);
    if (iv) std::memcpy(chain_, iv, blockLength);
    initialized_ = true;
}

void CRijndael::Check(size_t length) const {
    if (!initialized_) throw CRijndaelError("Object not Initialized");
    if (length % blockLength_ != 0) throw CRijndaelError("Data not multiple of Block Size");
}

void CRijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    switch (blockLength_) {
    case 16: EncryptT<4>(encKey_, rounds_, in, out); break;
    case 24: EncryptT<6>(encKey_, rounds_, in, out); break;
    default: EncryptT<8>(encKey_, rounds_, in, out); break;
    }
}

void CRijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    switch (blockLength_) {
    case 16: DecryptT<4>(decKey_, rounds_, in, out); break;
    case 24: DecryptT<6>(decKey_, rounds_, in, out); break;
    default: DecryptT<8>(decKey_, rounds_, in, out); break;
    }
}

void CRijndael::Encrypt(const uint8_t* in, uint8_t* out, size_t length, int mode) {
    Check(length);
    if (blockLength_ == 16) {
        uint32_t chain[4], w[4];
        Load4(chain_, chain);
        for (size_t off = 0; off < length; off += 16) {
            Load4(in + off, w);
            if (mode == CBC) {
                for (int i = 0; i < 4; ++i) w[i] ^= chain[i];
                Encrypt4(encKey_, rounds_, w);
                std::memcpy(chain, w, sizeof chain);
            } else if (mode == CFB) {
                Encrypt4(encKey_, rounds_, chain);
                for (int i = 0; i < 4; ++i) chain[i] ^= w[i];
                std::memcpy(w, chain, sizeof w);
            } else {
                Encrypt4(encKey_, rounds_, w);
            }
            Store4(out + off, w);
        }
        Store4(chain_, chain);
        return;
    }
    const int bl = blockLength_;
    uint8_t tmp[32];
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
    if (blockLength_ == 16) {
        uint32_t chain[4], w[4], c[4];
        Load4(chain_, chain);
        for (size_t off = 0; off < length; off += 16) {
            Load4(in + off, c);
            std::memcpy(w, c, sizeof w);
            if (mode == CBC) {
                Decrypt4(decKey_, rounds_, w);
                for (int i = 0; i < 4; ++i) w[i] ^= chain[i];
                std::memcpy(chain, c, sizeof chain);
            } else if (mode == CFB) {
                Encrypt4(encKey_, rounds_, chain);
                for (int i = 0; i < 4; ++i) w[i] = c[i] ^ chain[i];
                std::memcpy(chain, c, sizeof chain);
            } else {
                Decrypt4(decKey_, rounds_, w);
            }
            Store4(out + off, w);
        }
        Store4(chain_, chain);
        return;
    }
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
            std::memcpy(chain_, cipher, bl);
            break;
        case CFB:
            std::memcpy(cipher, src, bl);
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
