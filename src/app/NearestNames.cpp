/*
 * Ranks names by a case-folded edit distance to a word and lowers to 1 the score of any name that
 * contains the word.
 */
#include "app/NearestNames.h"

#include "platform/TextFold.h"

#include <algorithm>

namespace {

// Case folded for every script, whatever the PC's locale.
std::string LowerText(const std::string& s) { return FoldCase(s); }

} // namespace

bool SameNoCase(const std::string& a, const std::string& b) { return SameTextNoCase(a, b); }

// After folding, bytes are compared; d[i][j] holds the edits between the first i bytes of a and
// the first j of b.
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
            // A swap of neighbours costs one: "ab" to "ba" gives d[2][2] = d[0][0] + 1 = 1 instead
            // of 2.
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
    // Stable, so equal distances keep list order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> out;
    for (const auto& [dist, i] : ranked) {
        if (out.size() >= count) break;
        // A duplicate name is taken once and does not use up count.
        if (std::find(out.begin(), out.end(), names[i]) == out.end()) out.push_back(names[i]);
    }
    return out;
}
