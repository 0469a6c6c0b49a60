#include "web/CRijndael.h"
#include "web/Uurlencode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// urlCoding is process-wide: every test starts and ends with it on.
class Codings : public testing::Test {
protected:
    void SetUp() override { SetUrlCoding(true); }
    void TearDown() override { SetUrlCoding(true); }
};

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST_F(Codings, Base64EncodeWithAndWithoutUrlCoding) {
    struct Case {
        std::string in, plain, coded;
    } cases[] = {
        {"", "", ""},
        {"a", "YQ==", "YQ%3d%3d"},
        {"ab", "YWI=", "YWI%3d"},
        {"abc", "YWJj", "YWJj"},
        {std::string("\xfb\xff\x00", 3), "+/8A", "%2b%2f8A"},
    };
    for (const Case& c : cases) {
        SetUrlCoding(false);
        EXPECT_EQ(Base64Encode(c.in), c.plain);
        SetUrlCoding(true);
        EXPECT_EQ(Base64Encode(c.in), c.coded);
    }
}

TEST_F(Codings, Base64DecodeTakesEveryCharacterAsAPlace) {
    struct Case {
        bool url;
        std::string in, out;
    } cases[] = {
        {true, "YWI%3d", "ab"},
        {false, "YWI=", "ab"},
        {false, "YQ==", "a"},
        {false, "YWJj", "abc"},
        // a blank is a place of value 0; the last j never completes a group
        {false, "YW Jj", "\x61\x60\x09"},
        {false, "YWJjYQ", "abc"},       // incomplete group without "=": nothing
        {false, "Y===", ""},            // "=" after one character: nothing
        {false, "=YWJj", ""},           // decoding stops at the first "="
        {false, "YWJj=YWJj", "abc"},
        {true, "YWJj%3", "abc"},        // truncated escape at the very end
        {true, "+/8A", std::string("\x03\xff\x00", 3)}, // "+" became a blank
        {false, std::string("Y\0Jj", 4), std::string("\x60\x02\x63", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        SetUrlCoding(c.url);
        EXPECT_EQ(Bytes(Base64Decode(c.in)), c.out);
    }
}

TEST_F(Codings, Base64RoundTripsEveryLength) {
    std::mt19937 rng(5);
    for (bool url : {false, true}) {
        SetUrlCoding(url);
        for (int len = 0; len < 70; ++len) {
            std::string data(len, '\0');
            for (char& c : data) c = static_cast<char>(rng());
            const std::string text = Base64Encode(data);
            if (!url) {
                EXPECT_EQ(text.size(), 4 * ((data.size() + 2) / 3));
            }
            EXPECT_EQ(Bytes(Base64Decode(text)), data);
        }
    }
}

TEST_F(Codings, UrlCoding) {
    EXPECT_EQ(UrlEncode("a b+c"), "a+b%2bc");
    EXPECT_EQ(UrlEncode("/=~-_.*Zz09"), "%2f%3d%7e%2d%5f%2e%2aZz09");
    EXPECT_EQ(UrlEncode(std::string("\x00\xff", 2)), "%00%ff");

    struct Case {
        std::string in, out;
    } cases[] = {
        {"a+b%2bc", "a b+c"},
        {"%41%4a%4A", "AJJ"},
        {"%00x%00", "x"},            // zero bytes are dropped
        {"%zz%g1", "\x01"},          // non-digits count 0: %zz gives 0 (dropped), %g1 gives 1
        {"%", "%"},                  // too near the end for two digits: kept
        {"a%4", "a%4"},
        {"%4", "%4"},
        {"%%41", "\x04" "1"},        // "%%4" takes "%4" as its digits
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UrlDecode(c.in), c.out);
    }

    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(UrlDecode(UrlEncode(all)), all);
}

TEST_F(Codings, HtmlDecode) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a&amp;b&lt;c&quot;", "a&b<c\""},
        {"x & y", "x & y"},
        {"&gt;&amp;amp;", ">&amp;"},
        {"&#41;", "A"},
        {"&#4a;&#4A;", "JJ"},
        {"&#00;x", "x"},           // zero byte dropped
        {"&#zz;", ""},
        {"&#4", "&#4"},            // truncated at the very end
        {"&#41", "&#41"},
        {"&#411;", "&#411;"},      // exactly two characters before ";"
        {"&amp", "&amp"},
        {"&", "&"},
        {"&qu", "&qu"},
        {std::string("\0&lt;", 5), std::string("\0<", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HtmlDecode(c.in), c.out);
    }
}

const std::string kKey = "0123456789abcdefghijklmn";
const std::string kIv = "ABCDEFGHIJKLMNOP";

TEST_F(Codings, EncryptTextPadsToWholeBlocks) {
    SetUrlCoding(false);
    EXPECT_EQ(EncryptText("", 5, kKey, kIv).size(), 24u);
    EXPECT_EQ(EncryptText(std::string(15, 'x'), 5, kKey, kIv).size(), 24u);
    EXPECT_EQ(EncryptText(std::string(16, 'x'), 5, kKey, kIv).size(), 44u);

    // The padding is PKCS#7: an empty text is one block of sixteen 16s.
    const std::string key(24, 'K');
    uint8_t block[16];
    std::memset(block, 16, sizeof block);
    uint8_t iv[16] = {};
    CRijndael aes;
    aes.Init(reinterpret_cast<const uint8_t*>(key.data()), iv, 24, 16);
    aes.Encrypt(block, block, 16, CRijndael::CBC);
    EXPECT_EQ(EncryptText("", 5, key, ""), Base64Encode(block, 16));
}

TEST_F(Codings, TextsRoundTripInEveryProfile) {
    const std::string texts[] = {"", "a", std::string(15, 'q'), std::string(16, 'r'),
                                 "getcanHOST10.0.0.11700000000identity012345", std::string(100, 'z')};
    for (bool url : {true, false}) {
        SetUrlCoding(url);
        for (int profile = 0; profile <= 9; ++profile) {
            for (const std::string& t : texts) {
                SCOPED_TRACE(testing::Message() << url << " " << profile << " " << t.size());
                EXPECT_EQ(DecryptText(EncryptText(t, profile, kKey, kIv), profile, kKey, kIv), t);
            }
        }
    }
    // Profile 0 is profile 1.
    EXPECT_EQ(EncryptText("abc", 0, kKey, kIv), EncryptText("abc", 1, kKey, kIv));
    EXPECT_NE(EncryptText("abc", 5, kKey, kIv), EncryptText("abc", 1, kKey, kIv));
}

TEST_F(Codings, KeyAndVectorAreCutOrZeroFilled) {
    EXPECT_EQ(EncryptText("hello", 5, "k", kIv), EncryptText("hello", 5, std::string("k\0\0", 3), kIv));
    EXPECT_EQ(EncryptText("hello", 5, kKey + "tail", kIv), EncryptText("hello", 5, kKey, kIv));
    EXPECT_NE(EncryptText("hello", 5, kKey.substr(0, 23), kIv), EncryptText("hello", 5, kKey, kIv));
    EXPECT_EQ(EncryptText("hello", 5, kKey, kIv + "more"), EncryptText("hello", 5, kKey, kIv));
    EXPECT_EQ(EncryptText("hello", 5, kKey, ""), EncryptText("hello", 5, kKey, std::string(16, '\0')));
}

// With URL coding on one side only, "+" turns into a blank and "/" into three
// places ("%2f"), which spoils the text; a trailing "=" is past the last whole
// block and does no harm.
TEST_F(Codings, UrlCodingMismatchSpoilsTexts) {
    int spoiled = 0;
    for (int len = 1; len < 64; ++len) { // not 0: a spoiled text comes back empty
        const std::string plain(len, 'p');
        SetUrlCoding(false);
        const std::string raw = EncryptText(plain, 5, kKey, kIv);
        SetUrlCoding(true);
        const std::string coded = EncryptText(plain, 5, kKey, kIv);
        SetUrlCoding(false);
        const std::string onThenOff = DecryptText(coded, 5, kKey, kIv);
        SetUrlCoding(true);
        const std::string offThenOn = DecryptText(raw, 5, kKey, kIv);
        const bool plus = raw.find('+') != std::string::npos;
        const bool slash = raw.find('/') != std::string::npos;
        SCOPED_TRACE(raw);
        EXPECT_EQ(onThenOff == plain, !plus && !slash);
        EXPECT_EQ(offThenOn == plain, !plus);
        spoiled += plus || slash;
    }
    EXPECT_GT(spoiled, 0);
}

// One 24-byte-key ECB block of chosen plain bytes, as base64 without URL coding.
std::string CipherOf(const std::vector<uint8_t>& plain) {
    std::vector<uint8_t> c(plain.size());
    uint8_t key[24] = {};
    std::memcpy(key, kKey.data(), 24);
    CRijndael aes;
    aes.Init(key, nullptr, 24, 16);
    aes.Encrypt(plain.data(), c.data(), c.size(), CRijndael::ECB);
    return Base64Encode(c.data(), c.size());
}

TEST_F(Codings, DamagedTextsGiveAnEmptyText) {
    SetUrlCoding(false);
    std::vector<uint8_t> block(16, 'a');
    struct Case {
        const char* what;
        uint8_t last, before;
        std::string out;
    } cases[] = {
        {"padding 0", 0, 'a', ""},
        {"padding beyond a block", 17, 'a', ""},
        {"padding beyond the length", 200, 'a', ""},
        {"padding bytes disagree", 2, 'a', ""},
        {"valid padding of 2", 2, 2, std::string(14, 'a')},
        {"valid padding of 16", 16, 16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> b = block;
        if (c.last == 16) std::fill(b.begin(), b.end(), 16);
        b[15] = c.last;
        b[14] = c.before;
        EXPECT_EQ(DecryptText(CipherOf(b), 4, kKey, kIv), c.out);
    }

    // The text ends at its first zero byte.
    std::vector<uint8_t> withZero = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 3, 3, 3};
    EXPECT_EQ(DecryptText(CipherOf(withZero), 4, kKey, kIv), "ab");

    // Too short for a block, not base64 at all, or the wrong key.
    const std::string good = EncryptText("secret text", 5, kKey, kIv);
    EXPECT_EQ(DecryptText("", 5, kKey, kIv), "");
    EXPECT_EQ(DecryptText("YWJj", 5, kKey, kIv), "");
    EXPECT_EQ(DecryptText(good.substr(0, 20), 5, kKey, kIv), "");
    EXPECT_EQ(DecryptText(good, 5, "another key", kIv), "");
    EXPECT_EQ(DecryptText(std::string(40, '\0'), 5, kKey, kIv), "");
    EXPECT_EQ(DecryptText(std::string(1 << 20, '%'), 5, kKey, kIv), "");
}

} // namespace
