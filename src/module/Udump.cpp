#include "module/Udump.h"

#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

namespace {
std::atomic<bool> g_enabled{false};
std::mutex g_mutex;
std::string g_path;
} // namespace

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// The quote opening at pos ("'", "\"" or their percent forms); empty when none.
std::string QuoteAt(const std::string& text, size_t pos) {
    if (pos < text.size() && (text[pos] == '\'' || text[pos] == '"')) return std::string(1, text[pos]);
    const std::string three = Lower(text.substr(pos, 3));
    if (three == "%27" || three == "%22") return text.substr(pos, 3);
    return {};
}

// The word before pos, skipping blanks (also "%20") first; start receives
// where the word begins.
std::string WordBefore(const std::string& text, size_t pos, size_t& start) {
    for (;;) {
        if (pos > 0 && (text[pos - 1] == ' ' || text[pos - 1] == '\t')) --pos;
        else if (pos >= 3 && text.compare(pos - 3, 3, "%20") == 0) pos -= 3;
        else break;
    }
    start = pos;
    // A word ends at a percent escape before it ("%20var" is "var").
    while (start > 0 && IsNameChar(text[start - 1]) && !(start >= 3 && text[start - 3] == '%')) --start;
    return Lower(text.substr(start, pos - start));
}

bool EndsWith(const std::string& word, const std::string& tail) {
    return word.size() >= tail.size() && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// Percent-encoded text glues the code of "<" or a blank to the word ("3csecuritykey").
bool IsSecretName(const std::string& name, const std::string& element) {
    return EndsWith(name, "key") || EndsWith(name, "password") || (name == "var" && EndsWith(element, "securitykey"));
}

} // namespace

std::string MaskTraceSecrets(const std::string& text) {
    std::string out = text;
    for (size_t eq = out.find('='); eq != std::string::npos; eq = out.find('=', eq + 1)) {
        size_t nameStart = 0, elementStart = 0;
        const std::string name = WordBefore(out, eq, nameStart);
        // The element an attribute belongs to: the word before the name.
        const std::string element = WordBefore(out, nameStart, elementStart);
        if (name.empty() || !IsSecretName(name, element)) continue;
        size_t at = eq + 1;
        while (at < out.size() && out[at] == ' ') ++at;
        const std::string quote = QuoteAt(out, at);
        if (quote.empty()) continue;
        const size_t start = at + quote.size();
        size_t end = start;
        while (end < out.size() && Lower(out.substr(end, quote.size())) != Lower(quote)) ++end;
        const size_t length = end - start;
        const size_t keep = std::min<size_t>(4, length / 4);
        for (size_t i = start + keep; i < end; ++i) out[i] = '*';
        eq = end;
    }
    return out;
}

void SetDumpEnabled(bool enabled) { g_enabled = enabled; }
bool DumpEnabled() { return g_enabled; }

std::string DumpPath() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_path.empty() ? ProgramFolder() + "ProgressBarImp.txt" : g_path;
}

void SetDumpPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_path = path;
}

void Dump(const std::string& text) {
    if (!g_enabled) return;
    std::string path = DumpPath();
    std::lock_guard<std::mutex> lock(g_mutex);
    // A trace file with a second name may be read by whoever made that name.
    if (FileLinkCount(path) > 1) return;
    AppendToFile(path, MaskTraceSecrets(text) + "\n", nullptr, NewFileAccess::OwnerOnly);
}
