#include "platform/IniFile.h"
#include "platform/TextFold.h"

#include "platform/Files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

bool IniFile::Lookup(const std::string& section, const std::string& key, std::string& value) const {
    std::string data;
    if (!ReadWholeFile(path_, data)) return false;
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
    std::string data;
    // A missing file starts empty; one that exists but cannot be read is left
    // alone, or the write would replace every other key with these.
    if (!ReadWholeFile(path_, data) && FileExists(path_)) {
        if (error) *error = FileReadProblem(path_);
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
    return ReplaceFileAtomically(path_, out, error);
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
