#include "platform/TextFold.h"

#include "platform/Utf8.h"

#include <cstdint>

namespace {

// A range of upper-case letters whose lower-case forms lie at a fixed
// distance (delta), every letter or every second one (step 2: upper and
// lower alternate).
struct FoldRange {
    char32_t first, last;
    int32_t delta;
    int step;
};

constexpr FoldRange kRanges[] = {
    {0x0041, 0x005A, 32, 1},     // A-Z
    {0x00C0, 0x00D6, 32, 1},     // À-Ö
    {0x00D8, 0x00DE, 32, 1},     // Ø-Þ
    {0x0100, 0x012E, 1, 2},      // Ā-Į
    {0x0132, 0x0136, 1, 2},      // Ĳ-Ķ
    {0x0139, 0x0147, 1, 2},      // Ĺ-Ň
    {0x014A, 0x0176, 1, 2},      // Ŋ-Ŷ
    {0x0179, 0x017D, 1, 2},      // Ź-Ž
    {0x0182, 0x0184, 1, 2},
    {0x01A0, 0x01A4, 1, 2},      // Ơ
    {0x01B3, 0x01B5, 1, 2},
    {0x01CD, 0x01DB, 1, 2},      // Ǎ-Ǜ
    {0x01DE, 0x01EE, 1, 2},
    {0x01F8, 0x021E, 1, 2},      // Ǹ-Ȟ (Ș, Ț)
    {0x0222, 0x0232, 1, 2},
    {0x0246, 0x024E, 1, 2},
    {0x0370, 0x0372, 1, 2},
    {0x0391, 0x03A1, 32, 1},     // Α-Ρ
    {0x03A3, 0x03AB, 32, 1},     // Σ-Ϋ
    {0x03D8, 0x03EE, 1, 2},
    {0x0400, 0x040F, 80, 1},     // Ѐ-Џ
    {0x0410, 0x042F, 32, 1},     // А-Я
    {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2},      // Ҋ-Ҿ
    {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x052E, 1, 2},
    {0x0531, 0x0556, 48, 1},     // Armenian
    {0x10A0, 0x10C5, 7264, 1},   // Georgian capitals -> ⴀ
    {0x13F8, 0x13FD, -8, 1},     // Cherokee small letters fold to the capitals' block
    {0x1E00, 0x1E94, 1, 2},      // Latin extended additional
    {0x1EA0, 0x1EFE, 1, 2},      // Vietnamese
    {0x1F08, 0x1F0F, -8, 1},     // Greek extended, a few blocks
    {0x1F18, 0x1F1D, -8, 1},
    {0x1F28, 0x1F2F, -8, 1},
    {0x1F38, 0x1F3F, -8, 1},
    {0x1F48, 0x1F4D, -8, 1},
    {0x1F68, 0x1F6F, -8, 1},
    {0x2160, 0x216F, 16, 1},     // Roman numerals
    {0x24B6, 0x24CF, 26, 1},     // circled letters
    {0x2C00, 0x2C2F, 48, 1},     // Glagolitic
    {0x2C80, 0x2CE2, 1, 2},      // Coptic
    {0xA640, 0xA66C, 1, 2},      // Cyrillic extended-B
    {0xA680, 0xA69A, 1, 2},
    {0xA722, 0xA72E, 1, 2},
    {0xA732, 0xA76E, 1, 2},
    {0xA779, 0xA77B, 1, 2},
    {0xA77E, 0xA786, 1, 2},
    {0xA790, 0xA792, 1, 2},
    {0xA796, 0xA7A8, 1, 2},
    {0xFF21, 0xFF3A, 32, 1},     // Ａ-Ｚ
    {0x10400, 0x10427, 40, 1},   // Deseret
    {0x104B0, 0x104D3, 40, 1},   // Osage
    {0x10C80, 0x10CB2, 64, 1},   // Old Hungarian
    {0x118A0, 0x118BF, 32, 1},   // Warang Citi
    {0x1E900, 0x1E921, 34, 1},   // Adlam
};

struct FoldPair {
    char32_t from, to;
};

// Single letters outside the ranges.
constexpr FoldPair kPairs[] = {
    {0x00B5, 0x03BC}, // micro sign -> μ
    {0x0130, 0x0069}, // İ -> i (as Turkish writes it)
    {0x0178, 0x00FF}, // Ÿ -> ÿ
    {0x017F, 0x0073}, // long s -> s
    {0x0181, 0x0253}, {0x0186, 0x0254}, {0x0187, 0x0188}, {0x0189, 0x0256}, {0x018A, 0x0257},
    {0x018B, 0x018C}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0191, 0x0192},
    {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x0198, 0x0199},
    {0x019C, 0x026F}, {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A6, 0x0280}, {0x01A7, 0x01A8},
    {0x01A9, 0x0283}, {0x01AC, 0x01AD}, {0x01AE, 0x0288}, {0x01AF, 0x01B0}, {0x01B1, 0x028A},
    {0x01B2, 0x028B}, {0x01B7, 0x0292}, {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6},
    {0x01C5, 0x01C6}, {0x01C7, 0x01C9}, {0x01C8, 0x01C9}, {0x01CA, 0x01CC}, {0x01CB, 0x01CC},
    {0x01F1, 0x01F3}, {0x01F2, 0x01F3}, {0x01F4, 0x01F5}, {0x01F6, 0x0195}, {0x01F7, 0x01BF},
    {0x0220, 0x019E}, {0x023A, 0x2C65}, {0x023B, 0x023C}, {0x023D, 0x019A}, {0x023E, 0x2C66},
    {0x0241, 0x0242}, {0x0243, 0x0180}, {0x0244, 0x0289}, {0x0245, 0x028C},
    {0x0376, 0x0377}, {0x037F, 0x03F3}, {0x0386, 0x03AC}, {0x0388, 0x03AD}, {0x0389, 0x03AE},
    {0x038A, 0x03AF}, {0x038C, 0x03CC}, {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x03C2, 0x03C3},
    {0x03CF, 0x03D7}, {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03D5, 0x03C6}, {0x03D6, 0x03C0},
    {0x03F0, 0x03BA}, {0x03F1, 0x03C1}, {0x03F4, 0x03B8}, {0x03F5, 0x03B5}, {0x03F7, 0x03F8},
    {0x03F9, 0x03F2}, {0x03FA, 0x03FB}, {0x04C0, 0x04CF}, {0x10C7, 0x2D27}, {0x10CD, 0x2D2D},
    {0x1E9E, 0x00DF}, // ẞ -> ß
    {0x1F59, 0x1F51}, {0x1F5B, 0x1F53}, {0x1F5D, 0x1F55}, {0x1F5F, 0x1F57},
    {0x2126, 0x03C9}, // Ohm -> ω
    {0x212A, 0x006B}, // Kelvin -> k
    {0x212B, 0x00E5}, // Angstrom -> å
    {0x2132, 0x214E}, {0x2183, 0x2184}, {0x2C60, 0x2C61}, {0x2C62, 0x026B}, {0x2C63, 0x1D7D},
    {0x2C64, 0x027D}, {0x2C67, 0x2C68}, {0x2C69, 0x2C6A}, {0x2C6B, 0x2C6C}, {0x2C6D, 0x0251},
    {0x2C6E, 0x0271}, {0x2C6F, 0x0250}, {0x2C70, 0x0252}, {0x2C72, 0x2C73}, {0x2C75, 0x2C76},
    {0xA77D, 0x1D79}, {0xA78B, 0xA78C}, {0xA78D, 0x0265},
};

char32_t Fold(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    for (const FoldRange& r : kRanges)
        if (c >= r.first && c <= r.last && (c - r.first) % static_cast<char32_t>(r.step) == 0)
            return static_cast<char32_t>(static_cast<int32_t>(c) + r.delta);
    for (const FoldPair& p : kPairs)
        if (p.from == c) return p.to;
    return c;
}

// The code point of the well-formed sequence at i and its length; length 0
// when there is none.
char32_t Decode(const std::string& s, size_t i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    length = 0;
    size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4                             ? 4
                                                                                                  : 0;
    if (n == 0 || i + n > s.size()) return 0;
    char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    length = n;
    return c;
}

} // namespace

std::string FoldCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = 0;
        const char32_t c = Decode(text, i, n);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        AppendUtf8(out, Fold(c));
        i += n;
    }
    return out;
}

bool SameTextNoCase(const std::string& a, const std::string& b) { return FoldCase(a) == FoldCase(b); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
