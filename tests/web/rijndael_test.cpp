/*
 * Tests the Rijndael cipher class against fixed known answers and against its own round trips.
 * Each test builds a CRijndael, calls Init with a key, an optional chaining vector, a key length
 * and a block length, then runs Encrypt or Decrypt over a whole number of blocks in a chosen mode.
 * Init must come before any Encrypt or Decrypt. In a chained mode the object keeps its chaining
 * vector from one call to the next, so encryption and decryption each get a fresh object
 * initialised with the same vector. Errors arrive as CRijndaelError exceptions, and their what()
 * texts are checked word for word.
 */
#include "web/CRijndael.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads two hex digits at a time, so an odd trailing digit is dropped because the loop needs i + 1
// < size; "abc" gives the single byte 0xab.
std::vector<uint8_t> Hex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Gives bytes counting up from 0 to n - 1; the tests use it for keys, plain texts and chaining
// vectors.
std::vector<uint8_t> Seq(int n) {
    std::vector<uint8_t> v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

// FIPS 197, appendices B and C.
TEST(Rijndael, Fips197SingleBlocks) {
    // The key's hex length sets the key length: 32, 48 or 64 digits give 16, 24 or 32 bytes, which
    // become the length passed to Init below.
    struct Case {
        std::string key, plain, cipher;
    } cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto key = Hex(c.key);
        auto plain = Hex(c.plain);
        std::vector<uint8_t> out(16);
        CRijndael aes;
        // The vector is null because ECB chains nothing, and the block length stays at 16 in this
        // test.
        aes.Init(key.data(), nullptr, static_cast<int>(key.size()), 16);
        aes.Encrypt(plain.data(), out.data(), 16, CRijndael::ECB);
        EXPECT_EQ(out, Hex(c.cipher));
        // The same buffer is passed as input and output, so decryption must work in place.
        aes.Decrypt(out.data(), out.data(), 16, CRijndael::ECB);
        EXPECT_EQ(out, plain);
    }
}

// NIST SP 800-38A, F.1 to F.3: ECB, CBC and CFB128 for each key size.
TEST(Rijndael, Sp80038aModes) {
    // Four 16-byte blocks, 64 bytes in all, shared by every case.
    const std::string plain = "6bc1bee22e409f96e93d7e117393172a"
                              "ae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52ef"
                              "f69f2445df4f9b17ad2b417be66c3710";
    const std::string k128 = "2b7e151628aed2a6abf7158809cf4f3c";
    const std::string k192 = "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b";
    const std::string k256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
    struct Case {
        const char* name;
        std::string key;
        int mode;
        std::string cipher;
    } cases[] = {
        {"ECB-AES128", k128, CRijndael::ECB,
         "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {"ECB-AES192", k192, CRijndael::ECB,
         "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
         "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
        {"ECB-AES256", k256, CRijndael::ECB,
         "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
         "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
        {"CBC-AES128", k128, CRijndael::CBC,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"CBC-AES192", k192, CRijndael::CBC,
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"CBC-AES256", k256, CRijndael::CBC,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
        {"CFB128-AES128", k128, CRijndael::CFB,
         "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
         "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6"},
        {"CFB128-AES192", k192, CRijndael::CFB,
         "cdc80d6fddf18cab34c25909c99a417467ce7f7f81173621961a2b70171d3d7a"
         "2e1e8a1dd59b88b1c8e60fed1efac4c9c05f9f9ca9834fa042ae8fba584b09ff"},
        {"CFB128-AES256", k256, CRijndael::CFB,
         "dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b"
         "df10132415e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471"},
    };
    // One chaining vector, bytes 0 to 15, serves every mode; ECB leaves it unused.
    const auto iv = Seq(16);
    const auto p = Hex(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = Hex(c.key);
        const auto expected = Hex(c.cipher);
        const int keyLength = static_cast<int>(key.size());

        // all four blocks in one call
        std::vector<uint8_t> out(64);
        CRijndael enc;
        enc.Init(key.data(), iv.data(), keyLength, 16);
        enc.Encrypt(p.data(), out.data(), 64, c.mode);
        EXPECT_EQ(out, expected);

        // one block per call: the chaining vector carries over
        CRijndael enc2;
        // A second fresh object with the same vector, so the piecewise run starts from the same
        // chain as the one-call run.
        enc2.Init(key.data(), iv.data(), keyLength, 16);
        std::vector<uint8_t> piecewise(64);
        // Four calls of 16 bytes each; matching the one-call result shows that block b's chaining
        // state feeds block b + 1.
        for (int b = 0; b < 4; ++b) enc2.Encrypt(p.data() + 16 * b, piecewise.data() + 16 * b, 16, c.mode);
        EXPECT_EQ(piecewise, expected);

        // decryption in place
        CRijndael dec;
        // Decryption gets its own object, because after four blocks enc's chaining state no longer
        // matches the vector it started with.
        dec.Init(key.data(), iv.data(), keyLength, 16);
        dec.Decrypt(out.data(), out.data(), 64, c.mode);
        EXPECT_EQ(out, p);
    }
}

// Wide Rijndael blocks: key bytes 0,1,2,..., plain bytes 0,1,2,..., one ECB
// block; answers from an independent byte-by-byte Rijndael.
TEST(Rijndael, WideBlocksKnownAnswers) {
    // Block and key lengths are in bytes; each cipher string has twice as many hex digits as the
    // block length, e.g. 48 for a 24-byte block.
    struct Case {
        int block, keyLength;
        std::string cipher;
    } cases[] = {
        {24, 16, "54030626e366bba5827f46be060b53c75668fc25fb1a6074"},
        {24, 24, "7a5a73c8fbdbb2aa6866cc951b3e059a631cfefc09c424cf"},
        {24, 32, "b5e5bb698a33a80e4daed256760f1a5f08cc6f181e67b5bc"},
        {32, 16, "21c89c4a7ae37f185597362e5d20485f6144afed71bd4a798688662e6cde7dc4"},
        {32, 24, "d4cc0b070ebebd98ffa1c28e40bffa5db8bdb8fb5bfb6ccf23af2c1608967acc"},
        {32, 32, "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block << "/" << c.keyLength);
        const auto key = Seq(c.keyLength);
        const auto plain = Seq(c.block);
        std::vector<uint8_t> out(c.block);
        CRijndael aes;
        aes.Init(key.data(), nullptr, c.keyLength, c.block);
        // The length passed is the whole block, so each case encrypts exactly one ECB block.
        aes.Encrypt(plain.data(), out.data(), out.size(), CRijndael::ECB);
        EXPECT_EQ(out, Hex(c.cipher));
        aes.Decrypt(out.data(), out.data(), out.size(), CRijndael::ECB);
        EXPECT_EQ(out, plain);
    }
}

// Covers 3 block lengths × 3 key lengths × 3 modes, 27 runs in all. The data is 96 bytes because
// 96 is a multiple of 16, 24 and 32 (6, 4 and 3 blocks).
TEST(Rijndael, WideBlocksRoundTripInEveryMode) {
    std::vector<uint8_t> data(96);
    // Each byte is i * 7 + 3 cut to 8 bits; for example byte 40 is 283 - 256 = 27.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    // Key and vector are 32 bytes, the largest key and block length tested, so they are long
    // enough for every combination.
    const auto key = Seq(32);
    const auto iv = Seq(32);
    for (int block : {16, 24, 32}) {
        for (int keyLength : {16, 24, 32}) {
            for (int mode : {CRijndael::ECB, CRijndael::CBC, CRijndael::CFB}) {
                SCOPED_TRACE(testing::Message() << block << "/" << keyLength << "/" << mode);
                std::vector<uint8_t> c(data.size()), back(data.size());
                CRijndael enc, dec;
                // Both objects are set up the same way, so decryption starts from the chaining
                // vector that encryption started from.
                enc.Init(key.data(), iv.data(), keyLength, block);
                dec.Init(key.data(), iv.data(), keyLength, block);
                enc.Encrypt(data.data(), c.data(), data.size(), mode);
                // Only checks that the cipher text differs from the input, which catches a mode
                // that copies the data through unchanged.
                EXPECT_NE(c, data);
                dec.Decrypt(c.data(), back.data(), c.size(), mode);
                EXPECT_EQ(back, data);
            }
        }
    }
}

// Checks the exact text of each error and that an empty input raises none.
TEST(Rijndael, ErrorsCarryTheirMessages) {
    const auto key = Seq(16);
    uint8_t buf[32] = {};
    // Runs f and returns the text of a thrown CRijndaelError, or "no exception"; any other
    // exception type passes through and fails the test.
    auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const CRijndaelError& e) {
            return e.what();
        }
        return "no exception";
    };
    CRijndael aes;
    // Before any successful Init, both directions refuse in every mode.
    EXPECT_EQ(message([&] { aes.Encrypt(buf, buf, 16, CRijndael::ECB); }), "Object not Initialized");
    EXPECT_EQ(message([&] { aes.Decrypt(buf, buf, 16, CRijndael::CBC); }), "Object not Initialized");
    // A null key is refused even when both lengths are valid.
    EXPECT_EQ(message([&] { aes.Init(nullptr, nullptr, 16, 16); }), "Empty key");
    // 20 bytes is refused, while 16, 24 and 32 succeed in the tests above.
    EXPECT_EQ(message([&] { aes.Init(key.data(), nullptr, 20, 16); }), "Incorrect key length");
    // A block length of 8 is refused; the tests above accept 16, 24 and 32.
    EXPECT_EQ(message([&] { aes.Init(key.data(), nullptr, 16, 8); }), "Incorrect block length");
    // After a valid Init the length check applies: 15 and 17 are not multiples of the 16-byte
    // block.
    aes.Init(key.data(), nullptr, 16, 16);
    EXPECT_EQ(message([&] { aes.Encrypt(buf, buf, 15, CRijndael::ECB); }),
              "Data not multiple of Block Size");
    EXPECT_EQ(message([&] { aes.Decrypt(buf, buf, 17, CRijndael::CFB); }),
              "Data not multiple of Block Size");
    // Zero bytes counts as a multiple of the block size and passes without error.
    EXPECT_EQ(message([&] { aes.Encrypt(buf, buf, 0, CRijndael::ECB); }), "no exception");
}

} // namespace
