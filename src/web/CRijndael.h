#pragma once
// Rijndael with 16, 24 or 32-byte keys and blocks; with 16-byte blocks it is
// AES. Whole blocks only, in ECB, CBC or full-block CFB. The chaining vector
// carries over from one Encrypt/Decrypt call to the next.
//
// The only class of the core that throws: a missing or wrong-sized key or
// block, or use before Init, raises CRijndaelError with the message the web
// actions hand on to the user.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

class CRijndaelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CRijndael {
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    CRijndael() = default;

    // key holds keyLength bytes, iv blockLength bytes (a missing iv is all zero).
    void Init(const uint8_t* key, const uint8_t* iv, int keyLength, int blockLength);

    // length must be a whole number of blocks; in and out may be the same buffer.
    void Encrypt(const uint8_t* in, uint8_t* out, size_t length, int mode);
    void Decrypt(const uint8_t* in, uint8_t* out, size_t length, int mode);

    int BlockLength() const { return blockLength_; }
    int KeyLength() const { return keyLength_; }

private:
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;
    void Check(size_t length) const;

    static constexpr int kMaxRounds = 14;
    static constexpr int kMaxBlockWords = 8;

    // Round keys as big-endian words, kMaxBlockWords per round.
    uint32_t encKey_[(kMaxRounds + 1) * kMaxBlockWords] = {};
    // Decryption round keys in the order the inverse cipher uses them.
    uint32_t decKey_[(kMaxRounds + 1) * kMaxBlockWords] = {};
    uint8_t chain_[32] = {};
    int rounds_ = 0;
    int blockLength_ = 0;
    int keyLength_ = 0;
    bool initialized_ = false;
};
