/*
 * Converts between bytes and the text forms the web actions exchange: Base64, URL and request-line
 * escaping, a few HTML references, and Rijndael-encrypted text sent as Base64. The global
 * urlCoding switch decides whether Base64 output is URL-encoded and whether Base64 input and
 * encrypted texts are URL-decoded first, so both ends of an exchange need the same setting.
 * EncryptText and DecryptText build a fresh cipher per call from a numbered profile and pad in the
 * PKCS#7 manner. DecryptText returns an empty text for input it rejects.
 */
#include "web/Uurlencode.h"

#include "web/CRijndael.h"

#include <array>
#include <cctype>
#include <cstring>

// Shared by every caller in the program; SetUrlCoding changes it for all later calls.
bool urlCoding = true;

void SetUrlCoding(bool on) { urlCoding = on; }

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 6-bit value of each character; characters outside the alphabet count as 0.
constexpr std::array<uint8_t, 256> MakeSextets() {
    std::array<uint8_t, 256> t{};
    // Characters outside the alphabet stay 0, so a stray character decodes as 'A' would.
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    return t;
}
constexpr std::array<uint8_t, 256> kSextet = MakeSextets();

// Every character takes a place in its group of four; "=" ends the text.
std::vector<uint8_t> DecodeBase64Plain(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t group = 0;
    int count = 0;
    for (char ch : text) {
        // Example: for "TWE=", T=19, W=22, E=4 give group = 19*4096 + 22*64 + 4 = 79236; at '='
        // count is 3, so the bytes are 79236>>10 = 77 ('M') and (79236>>2) mod 256 = 97 ('a').
        if (ch == '=') {
            if (count == 2) {
                out.push_back(static_cast<uint8_t>(group >> 4));
            } else if (count == 3) {
                out.push_back(static_cast<uint8_t>(group >> 10));
                out.push_back(static_cast<uint8_t>(group >> 2));
            }
            return out;
        }
        group = (group << 6) | kSextet[static_cast<uint8_t>(ch)];
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // Without '=', a last group of one to three characters is dropped.
    return out;
}

struct Profile {
    int keyLength;
    int mode;
};

Profile ProfileOf(int index) {
    static constexpr Profile kProfiles[9] = {
        {16, CRijndael::ECB}, {16, CRijndael::CBC}, {16, CRijndael::CFB},
        {24, CRijndael::ECB}, {24, CRijndael::CBC}, {24, CRijndael::CFB},
        {32, CRijndael::ECB}, {32, CRijndael::CBC}, {32, CRijndael::CFB},
    };
    // Out-of-range indices fall back to profile 1. Example: 5 becomes index 4, a 24-byte key in
    // CBC.
    if (index < 1 || index > 9) index = 1;
    return kProfiles[index - 1];
}

// Key text cut or zero-filled to the profile's key length, vector to 16 bytes.
void InitCipher(CRijndael& aes, const Profile& profile, std::string_view keyText,
                std::string_view ivText) {
    uint8_t key[32] = {};
    uint8_t iv[16] = {};
    std::memcpy(key, keyText.data(), std::min<size_t>(keyText.size(), profile.keyLength));
    std::memcpy(iv, ivText.data(), std::min<size_t>(ivText.size(), sizeof iv));
    // The block length is always 16, so every profile is AES with a 128, 192 or 256-bit key.
    aes.Init(key, iv, profile.keyLength, 16);
}

} // namespace

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Any other character counts as 0, so a bad digit silently becomes 0 in UrlDecode and
    // HtmlDecode.
    return 0;
}

std::string Base64Encode(const uint8_t* data, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // Example: one leftover byte 'M' (77) gives v = 77<<16, sextets 19 and 16, so "TQ==" is
    // appended.
    if (length - i == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (length - i == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    // With urlCoding on, '+', '/' and '=' leave as %2b, %2f and %3d.
    return urlCoding ? UrlEncode(out) : out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    if (urlCoding) return DecodeBase64Plain(UrlDecode(text));
    return DecodeBase64Plain(text);
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Only ASCII letters and digits pass. A blank becomes '+' and every other byte, '-', '.'
        // and '_' included, becomes %xx in lower-case hex.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '+') {
            out += ' ';
        } else if (ch == '%' && i + 2 < text.size()) {
            char v = static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            if (v != 0) out += v;
            i += 2;
        } else {
            // also a "%" too near the end to carry two digits: kept as it stands
            out += ch;
        }
    }
    return out;
}

std::string RequestLineEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A '%' already followed by two hex digits counts as an existing escape and is kept, so a
        // second pass changes nothing; any other '%' becomes %25.
        const bool escape = c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        // Printable ASCII passes except quotes, '<', '>' and '#'. Blanks, control bytes and bytes
        // above 0x7E are escaped in upper-case hex, a blank as %20.
        const bool keep = c > 0x20 && c < 0x7F && c != '"' && c != '\'' && c != '<' && c != '>' && c != '#' &&
                          (c != '%' || escape);
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string HtmlDecode(std::string_view text) {
    struct Named {
        std::string_view ref;
        char ch;
    };
    static constexpr Named kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::string_view rest = text.substr(i);
        bool done = false;
        for (const Named& n : kNamed) {
            if (rest.starts_with(n.ref)) {
                out += n.ch;
                i += n.ref.size() - 1;
                done = true;
                break;
            }
        }
        if (done) continue;
        // In the numeric form, exactly two characters sit between "&#" and ";" and are read as hex
        // digits: "&#41;" yields 0x41, 'A'. A result of 0 is dropped.
        if (rest.size() >= 5 && rest[1] == '#' && rest[4] == ';') {
            char v = static_cast<char>(HexValue(rest[2]) * 16 + HexValue(rest[3]));
            if (v != 0) out += v;
            i += 4;
            continue;
        }
        // An '&' that starts no known reference is kept, and the scan goes on at the next
        // character.
        out += '&';
    }
    return out;
}

std::string EncryptText(std::string_view plain, int profile, std::string_view keyText,
                        std::string_view ivText) {
    const Profile p = ProfileOf(profile);
    // A fresh cipher per call, so chaining always starts from the given vector.
    CRijndael aes;
    InitCipher(aes, p, keyText, ivText);
    // At least one pad byte is always added: 5 bytes pad to 16 with eleven bytes of 11, and 16
    // bytes pad to 32 with sixteen bytes of 16.
    const size_t padded = 16 * (plain.size() / 16 + 1);
    std::vector<uint8_t> buf(padded, static_cast<uint8_t>(padded - plain.size()));
    std::memcpy(buf.data(), plain.data(), plain.size());
    aes.Encrypt(buf.data(), buf.data(), padded, p.mode);
    return Base64Encode(buf.data(), buf.size());
}

std::string DecryptText(std::string_view base64, int profile, std::string_view keyText,
                        std::string_view ivText) {
    const std::string text = urlCoding ? UrlDecode(base64) : std::string(base64);
    // The ciphertext length follows from the text's length, in whole blocks.
    const size_t length = (text.size() - text.size() / 4) / 16 * 16;
    if (length < 16) return {};
    std::vector<uint8_t> buf = DecodeBase64Plain(text);
    // Zero-filling or cutting the decoded bytes to that length keeps Decrypt to whole blocks.
    buf.resize(length, 0);

    const Profile p = ProfileOf(profile);
    CRijndael aes;
    InitCipher(aes, p, keyText, ivText);
    aes.Decrypt(buf.data(), buf.data(), length, p.mode);

    // A padding that PKCS#7 cannot have means a wrong key or a damaged text.
    const size_t pad = buf[length - 1];
    // Each of the last pad bytes must repeat the pad value, which EncryptText keeps between 1 and
    // 16.
    if (pad == 0 || pad > 16) return {};
    for (size_t i = length - pad; i < length; ++i)
        if (buf[i] != pad) return {};
    size_t end = length - pad;
    // The plaintext is also cut at its first NUL byte.
    const void* zero = std::memchr(buf.data(), 0, end);
    if (zero) end = static_cast<const uint8_t*>(zero) - buf.data();
    // An empty result comes both from an empty plaintext and from a rejected text.
    return std::string(reinterpret_cast<const char*>(buf.data()), end);
}
