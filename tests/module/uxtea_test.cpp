/*
 * Checks the block cipher in Uxtea against the key and delta it takes from the deployment values.
 * The tests cover fixed vectors with the standard constant, the effect of changing key or delta,
 * the byte order of the two halves, round trips, independent blocks, rejected lengths and padding.
 * The CipherValues guard installs a key and delta, then calls XteaReloadKey so the cipher uses
 * them. When it goes out of scope it puts the earlier values back, so no test's settings reach
 * another.
 */
#include "module/Uxtea.h"

#include "platform/Bytes.h"
#include "platform/Deployment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Installs given cipher values for one test and puts the previous ones back.
class CipherValues {
public:
    // The current deployment values are saved first so the destructor can restore them. The key is
    // reloaded after each change so the cipher works with the values just set.
    CipherValues(const std::string& key, uint32_t delta) : saved_(Deployment()) {
        DeploymentValues d = saved_;
        d.codewordKey = key;
        d.xteaDelta = delta;
        SetDeployment(d);
        XteaReloadKey();
    }
    ~CipherValues() {
        SetDeployment(saved_);
        XteaReloadKey();
    }

private:
    DeploymentValues saved_;
};

std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    // Each byte is i*37+11 modulo 256, e.g. 11, 48, 85, so neighbouring bytes differ.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

// With the published constant the cipher is plain XTEA: the published
// vectors check the key words, the halves and their byte order together.
TEST(Xtea, PublishedVectorsWithThePublishedConstant) {
    std::string key(16, '\0');
    for (int i = 0; i < 16; ++i) key[i] = static_cast<char>(i);
    CipherValues values(key, 0x9E3779B9u);
    const uint8_t plain[8] = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    const uint8_t expected[8] = {0x49, 0x7D, 0xF3, 0xD0, 0x72, 0x61, 0x2C, 0xB5};
    uint8_t out[8];
    ASSERT_EQ(EncodeBuffer(plain, 8, out), 0);
    EXPECT_EQ(0, std::memcmp(out, expected, 8));
    ASSERT_EQ(DecodeBuffer(out, 8, out), 0);
    EXPECT_EQ(0, std::memcmp(out, plain, 8));
}

TEST(Xtea, DeltaAndKeyComeFromTheDeploymentValues) {
    const auto plain = Pattern(8);
    uint8_t a[8], b[8], c[8];
    {
        CipherValues values("Mk3Nb7Vc1Xz5Lh9G", 0x7B2D5A93u);
        EncodeBuffer(plain.data(), 8, a);
    }
    {
        CipherValues values("Mk3Nb7Vc1Xz5Lh9G", 0x7B2D5A95u);
        EncodeBuffer(plain.data(), 8, b);
    }
    {
        CipherValues values("Mk3Nb7Vc1Xz5Lh9H", 0x7B2D5A93u);
        EncodeBuffer(plain.data(), 8, c);
    }
    EXPECT_NE(0, std::memcmp(a, b, 8));
    EXPECT_NE(0, std::memcmp(a, c, 8));
}

// Bytes 00 00 00 01 00 00 00 00 are A = 1, B = 0. With a zero key one cycle
// leaves A alone and adds ((A << 4) ^ (A >> 5)) + A = 17, XORed with delta, to B.
TEST(Xtea, HalvesAreBigEndian) {
    const uint32_t delta = 0x7B2D5A93u;
    CipherValues values(std::string(16, '\0'), delta);
    const uint8_t block[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    uint8_t out[8];
    // Run with 1 as the first argument, the single cycle the comment above traces; reading both
    // halves big-endian confirms the layout.
    Encipher(1, block, out);
    EXPECT_EQ(GetU32BE(out), 1u);
    EXPECT_EQ(GetU32BE(out + 4), 17u ^ delta);
    uint8_t back[8];
    Decipher(1, out, back);
    EXPECT_EQ(0, std::memcmp(back, block, 8));
}

TEST(Xtea, RoundTripsInPlaceAndBetweenBuffers) {
    // 65528 is the largest multiple of 8 a uint16_t length holds, and 0 checks that an empty
    // buffer succeeds. Encoding in place must give the same bytes as encoding between separate
    // buffers.
    for (uint16_t len : {0, 8, 72, 88, 96, 65528}) {
        SCOPED_TRACE(len);
        const auto plain = Pattern(len);
        std::vector<uint8_t> cipher(len), back(len);
        ASSERT_EQ(EncodeBuffer(plain.data(), len, cipher.data()), 0);
        if (len > 0) {
            EXPECT_NE(cipher, plain);
        }
        ASSERT_EQ(DecodeBuffer(cipher.data(), len, back.data()), 0);
        EXPECT_EQ(back, plain);

        std::vector<uint8_t> inPlace = plain;
        ASSERT_EQ(EncodeBuffer(inPlace.data(), len, inPlace.data()), 0);
        EXPECT_EQ(inPlace, cipher);
        ASSERT_EQ(DecodeBuffer(inPlace.data(), len, inPlace.data()), 0);
        EXPECT_EQ(inPlace, plain);
    }
}

TEST(Xtea, BlocksAreEncipheredOnTheirOwn) {
    std::vector<uint8_t> buf = Pattern(8);
    buf.insert(buf.end(), buf.begin(), buf.end());
    std::vector<uint8_t> out(16);
    ASSERT_EQ(EncodeBuffer(buf.data(), 16, out.data()), 0);
    // Two identical plaintext blocks give identical ciphertext, so no state carries from one block
    // to the next.
    EXPECT_EQ(0, std::memcmp(out.data(), out.data() + 8, 8));
}

TEST(Xtea, LengthNotAMultipleOfEightWritesNothing) {
    for (uint16_t len : {1, 7, 12, 95}) {
        SCOPED_TRACE(len);
        const auto src = Pattern(96);
        // The 0xAA fill shows that a rejected length, which returns 1, leaves the output
        // untouched.
        std::vector<uint8_t> dst(96, 0xAA);
        EXPECT_EQ(EncodeBuffer(src.data(), len, dst.data()), 1);
        EXPECT_EQ(DecodeBuffer(src.data(), len, dst.data()), 1);
        EXPECT_EQ(dst, std::vector<uint8_t>(96, 0xAA));
    }
}

TEST(Xtea, PaddedLengthRoundsUpToWholeBlocks) {
    const struct {
        uint16_t in, out;
    } cases[] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {88, 88}, {92, 96}, {65528, 65528}};
    // Lengths round up to the next multiple of 8, e.g. 92 to 96, while multiples, including 0 and
    // 65528, stay as they are.
    for (const auto& c : cases) EXPECT_EQ(PaddedLength(c.in), c.out) << c.in;
}

} // namespace
