#include "platform/IniFile.h"
#include "platform/TextFold.h"
#include "platform/Utf8.h"

#include "platform/Files.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Line {
    std::string text;   // without its line end
    std::string ending; // "\n", "\r\n" or "" for a last line without one
    std::string lead = {}; // the first line only: a UTF-8 byte-order mark before it, kept on writing
};

std::vector<Line> SplitLines(const std::string& data) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        Line l;
        if (nl == std::string::npos) {
            l.text = data.substr(pos);
            pos = data.size();
        } else {
            l.text = data.substr(pos, nl - pos);
            l.ending = "\n";
            pos = nl + 1;
        }
        if (!l.text.empty() && l.text.back() == '\r') {
            l.text.pop_back();
            l.ending = "\r" + l.ending;
        }
        // An editor that saves UTF-8 with a byte-order mark puts it before
        // the first section's name.
        if (lines.empty() && l.text.starts_with("\xEF\xBB\xBF")) {
            l.lead = l.text.substr(0, 3);
            l.text.erase(0, 3);
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (AsciiLower(static_cast<char>(x)) != AsciiLower(static_cast<char>(y))) return false;
    }
    return true;
}

// Section name of a "[name]" line, or false.
bool SectionOf(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Key and value of a "key=value" line, or false (comments, garbage).
bool KeyOf(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    if (key.empty()) return false;
    value = Trim(t.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

// How the file's text is stored: UTF-8 (or plain ASCII), or UTF-16 with its
// byte-order mark as Windows' Notepad saves "Unicode" text.
enum class Encoding { Utf8, Utf16Le, Utf16Be };

// The file's bytes as UTF-8 text; false with why when they are no text this
// reader knows (UTF-16 cut in the middle of a character, or without its mark).
bool Decode(const std::string& raw, std::string& text, Encoding& encoding, std::string& why) {
    const bool le = raw.starts_with("\xFF\xFE"), be = raw.starts_with("\xFE\xFF");
    if (!le && !be) {
        if (raw.find('\0') != std::string::npos) {
            why = "holds zero bytes: UTF-16 text without a byte-order mark, or no text at all "
                  "(save it as UTF-8, or as Unicode with its mark)";
            return false;
        }
        encoding = Encoding::Utf8;
        text = raw;
        return true;
    }
    encoding = le ? Encoding::Utf16Le : Encoding::Utf16Be;
    if (raw.size() % 2 != 0) {
        why = "UTF-16 text that ends in the middle of a character";
        return false;
    }
    std::string out;
    const auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(raw[i]), b = static_cast<unsigned char>(raw[i + 1]);
        return le ? static_cast<uint32_t>(a | b << 8) : static_cast<uint32_t>(b | a << 8);
    };
    for (size_t i = 2; i < raw.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < raw.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            why = "UTF-16 text with a broken character at byte " + std::to_string(i);
            return false;
        }
        AppendUtf8(out, c);
    }
    text.swap(out);
    return true;
}

// UTF-8 text stored as encoding (with the mark of UTF-16).
std::string Encode(const std::string& text, Encoding encoding) {
    if (encoding == Encoding::Utf8) return text;
    const bool le = encoding == Encoding::Utf16Le;
    std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
    const auto put = [&](uint32_t u) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += le ? lo : hi;
        out += le ? hi : lo;
    };
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        uint32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < text.size(); ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(len);
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

// The file's text, or false: missing (why empty) or unreadable (why says so).
bool ReadText(const std::string& path, std::string& text, Encoding& encoding, std::string& why) {
    why.clear();
    std::string raw;
    if (!ReadWholeFile(path, raw)) {
        why = FileReadProblem(path); // empty for a missing file
        if (why.empty() && FileExists(path)) why = path + ": cannot be read";
        return false;
    }
    if (!Decode(raw, text, encoding, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

} // namespace

bool ParseIniInteger(const std::string& text, int& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    bool neg = false;
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') {
        neg = t[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        int d;
        char c = t[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFLL) return false;
    }
    if (neg) v = -v;
    if (base == 10 && (v > INT_MAX || v < INT_MIN)) return false;
    value = static_cast<int>(static_cast<unsigned long long>(v) & 0xFFFFFFFFULL);
    return true;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadProblem() const {
    std::string text, why;
    Encoding encoding;
    if (ReadText(path_, text, encoding, why)) return {};
    return why;
}

bool IniFile::Lookup(const std::string& section, const std::string& key, std::string& value) const {
    std::string data, why;
    Encoding encoding;
    if (!ReadText(path_, data, encoding, why)) return false;
    bool inSection = false;
    for (const Line& l : SplitLines(data)) {
        std::string name, k, v;
        if (SectionOf(l.text, name)) {
            inSection = EqualNoCase(name, section);
            continue;
        }
        if (inSection && KeyOf(l.text, k, v) && EqualNoCase(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    std::string v;
    return Lookup(section, key, v) ? v : def;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    std::string v;
    int n;
    if (Lookup(section, key, v) && ParseIniInteger(v, n)) return n;
    return def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

// A lone CR (only the last line can end in one) ends no line for the reader,
// so it is no model for the file's line ending, and a line after it would be
// glued to it.
bool EndsLine(const Line& l) { return !l.ending.empty() && l.ending.back() == '\n'; }

void CloseLine(Line& l, const std::string& eol) {
    if (!EndsLine(l)) l.ending = l.ending.empty() ? eol : l.ending + "\n";
}

// Changes the key in place, or adds it at the end of its section (the section
// at the end of the file when there is none).
void SetKey(std::vector<Line>& lines, const std::string& eol, const std::string& section, const std::string& key,
            const std::string& value) {
    int sectionStart = -1, lastInSection = -1;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name, k, v;
        if (SectionOf(lines[i].text, name)) {
            if (inSection) break; // section ended without the key
            inSection = EqualNoCase(name, section);
            if (inSection) { sectionStart = static_cast<int>(i); lastInSection = sectionStart; }
            continue;
        }
        if (!inSection) continue;
        if (!Trim(lines[i].text).empty()) lastInSection = static_cast<int>(i);
        if (KeyOf(lines[i].text, k, v) && EqualNoCase(k, key)) {
            lines[i].text = k + "=" + value;
            return;
        }
    }
    if (sectionStart < 0) {
        if (!lines.empty()) CloseLine(lines.back(), eol);
        if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back({"", eol});
        lines.push_back({"[" + section + "]", eol});
        lines.push_back({key + "=" + value, eol});
    } else {
        Line added{key + "=" + value, eol};
        CloseLine(lines[lastInSection], eol);
        lines.insert(lines.begin() + lastInSection + 1, added);
    }
}

} // namespace

bool IniFile::WriteStrings(const std::vector<IniValue>& values, std::string* error) {
    // One writer at a time: between this read and the replacement below no
    // other program or thread changes the file, so no one's change is lost.
    FileLock lock(path_ + ".lock");
    if (!lock.Held()) {
        // Never a silent hang: a holder that does not let go within a few
        // seconds fails the save with what to do.
        if (error)
            *error = lock.Busy() ? path_ + " is locked by another program (" + path_ + ".lock" +
                                       "): close the other window or mr561ci-cli that changes the settings, then "
                                       "try again"
                                 : lock.Error();
        return false;
    }
    std::string data, why;
    Encoding encoding = Encoding::Utf8;
    // A missing file starts empty; one that exists but cannot be read is left
    // alone, or the write would replace every other key with these.
    if (!ReadText(path_, data, encoding, why) && !why.empty()) {
        if (error) *error = why;
        return false;
    }
    std::vector<Line> lines = SplitLines(data);

    // Pick the line ending the file already uses.
    std::string eol = "\r\n";
    for (const Line& l : lines)
        if (EndsLine(l)) { eol = l.ending; break; }

    for (const IniValue& v : values) SetKey(lines, eol, v.section, v.key, v.value);
    std::string out;
    for (const Line& l : lines) out += l.lead + l.text + l.ending;
    // Written back as it was read: a file Notepad saved as Unicode stays so.
    return ReplaceFileAtomically(path_, Encode(out, encoding), error);
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    return WriteStrings({{section, key, value}});
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}
