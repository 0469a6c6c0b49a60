#include "app/NearestNames.h"

#include <algorithm>
#include <cctype>

namespace {

int Lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// ASCII letters and the accented letters of western European names
// (UTF-8 C3 80..9E: "Citroën" and "CITROËN") in lower case.
std::string LowerText(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        } else {
            out[i] = static_cast<char>(Lower(out[i]));
        }
    }
    return out;
}

} // namespace

bool SameNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && LowerText(a) == LowerText(b); }

size_t EditDistance(const std::string& aIn, const std::string& bIn) {
    const std::string a = LowerText(aIn), b = LowerText(bIn);
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

std::vector<std::string> ClosestNames(const std::string& word, const std::vector<std::string>& names, size_t count) {
    const std::string w = LowerText(word);
    std::vector<std::pair<size_t, size_t>> ranked; // (distance, index)
    for (size_t i = 0; i < names.size(); ++i) {
        size_t dist = EditDistance(word, names[i]);
        // "A4" for "a4 avant", "TFSI" for "2.0 TFSI 2011-2015": a part is as good as a near miss.
        if (!w.empty() && LowerText(names[i]).find(w) != std::string::npos) dist = std::min<size_t>(dist, 1);
        ranked.push_back({dist, i});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> out;
    for (const auto& [dist, i] : ranked) {
        if (out.size() >= count) break;
        if (std::find(out.begin(), out.end(), names[i]) == out.end()) out.push_back(names[i]);
    }
    return out;
}
