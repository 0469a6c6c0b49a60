/*
 * Reads and writes the dealer table, one "name|customer|hash" line per dealer, and checks a login
 * against it with libsodium's password hashing. MakeDealerLine upper-cases the name and the
 * password before hashing, through a UTF-8 round trip that keeps invalid bytes. FindDealer
 * compares the name exactly and verifies the password as given, so a line made here matches only
 * upper-case input.
 */
#include "app/Dealers.h"
#include "platform/Calendar.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <sodium.h>

#include <cstdlib>
#include <sstream>

namespace {

// Deliberately light limits: the table ships with the program, and a login
// must stay quick on an old workshop PC.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 8u * 1024u * 1024u;

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// UTF-8 to code points and back; invalid bytes pass through as themselves.
// Overlong forms, surrogates and code points past U+10FFFF are invalid too:
// taken as characters they would collide with the marks of raw bytes (an
// encoded U+DCB2 came back as the single byte B2) or with ASCII letters.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3
        // and 11110xxx 4. A continuation byte, or 0xF8 and up, gives 0 and is kept as a raw byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast holds the smallest code point each length may carry. C0 80 decodes to 0, which is
        // below 0x80, so both bytes become the marks DCC0 and DC80, and Encode writes C0 80 back.
        if (ok && (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
        if (!ok) {
            // Only bytes from 0x80 up get here, because ASCII always decodes as itself, so the
            // marks lie in DC80..DCFF, the range that Encode and UpperText treat as raw.
            out.push_back(0xDC00 | c); // marks a raw byte
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp >= 0xDC80 && cp <= 0xDCFF) {
            out.push_back(static_cast<char>(cp & 0xFF));
        } else if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool ParseCustomer(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoi(text.c_str());
    return value > 0 && value <= 32767; // stored in 16 bits
}

} // namespace

std::string UpperText(const std::string& utf8) {
    std::u32string s = Decode(utf8);
    for (char32_t& cp : s) {
        if (cp < 0x80) {
            if (cp >= 'a' && cp <= 'z') cp -= 32;
        } else if (!(cp >= 0xDC80 && cp <= 0xDCFF)) {
            cp = UpperCodePoint(cp);
        }
    }
    return Encode(s);
}

std::vector<DealerEntry> ParseDealerTable(const std::string& text) {
    std::vector<DealerEntry> table;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and lines starting with ';', '#' or '[' are skipped, as are lines with fewer
        // than two '|'.
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
        size_t a = line.find('|');
        size_t b = a == std::string::npos ? a : line.find('|', a + 1);
        if (b == std::string::npos) continue;
        DealerEntry e;
        e.name = line.substr(0, a);
        // The hash is everything after the second '|'. A line with a bad customer number or an
        // empty hash is dropped without notice.
        e.passwordHash = line.substr(b + 1);
        if (!ParseCustomer(line.substr(a + 1, b - a - 1), e.customerId) || e.passwordHash.empty()) continue;
        table.push_back(std::move(e));
    }
    return table;
}

std::vector<DealerEntry> LoadDealerTable(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) return {};
    return ParseDealerTable(text);
}

std::string DealerTablePath() { return ProgramFolder() + "dealers.ini"; }

int FindDealer(const std::vector<DealerEntry>& table, const std::string& name, const std::string& password) {
    // Returns the customer number of the first entry whose name equals name and whose hash
    // verifies password; it returns 0 when no entry does or libsodium did not start.
    if (!SodiumReady()) return 0;
    for (const DealerEntry& e : table) {
        if (e.name != name) continue;
        if (crypto_pwhash_str_verify(e.passwordHash.c_str(), password.c_str(), password.size()) == 0)
            return e.customerId;
    }
    return 0;
}

std::string MakeDealerLine(const std::string& name, const std::string& password, int customerId) {
    const std::string n = UpperText(name);
    const std::string p = UpperText(password);
    // A name that could break the line format, or be read back as a comment or section line, gives
    // an empty result, as does a customer number of 0 or less.
    if (n.find_first_of("|\r\n") != std::string::npos || n.empty() || n[0] == ';' || n[0] == '#' ||
        n[0] == '[' || customerId <= 0 || !SodiumReady())
        return std::string();
    // crypto_pwhash_str writes a NUL-terminated string that fits in crypto_pwhash_STRBYTES; when
    // hashing fails the result is empty.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, p.c_str(), p.size(), kOpsLimit, kMemLimit) != 0) return std::string();
    return n + "|" + std::to_string(customerId) + "|" + hash;
}
