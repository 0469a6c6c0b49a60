#include "platform/TerminalText.h"

namespace {

// Length of the well-formed UTF-8 sequence at i; 0 when there is none.
size_t SequenceAt(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4                               ? 4
                                                                                  : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if (c < 0x80 || c > 0xBF) return 0;
    }
    return n;
}

} // namespace

std::string TerminalText(const std::string& text, bool keepTab) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\t' && keepTab) out += '\t';
            else if (c == '\n' || c == '\r') out += ' ';
            else if (c < 0x20 || c == 0x7F) out += '?';
            else out += static_cast<char>(c);
            continue;
        }
        const size_t n = SequenceAt(text, i);
        if (n == 0) {
            // A byte outside any character: 0x80 to 0x9F are 8-bit controls
            // to a terminal that takes them; others stay as they came.
            out += c <= 0x9F ? '?' : static_cast<char>(c);
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += '?'; // U+0080 to U+009F
        } else {
            out.append(text, i, n);
        }
        if (n) i += n - 1;
    }
    return out;
}
