// The nearest of a list of names to a mistyped word ("conect" -> "connect").
#include "cli/Cli.h"

#include "app/NearestNames.h"

#include <algorithm>
#include <cstdio>

std::string CliNearest(const std::string& word, const std::vector<std::string>& names) {
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& name : names) {
        const size_t dist = EditDistance(word, name);
        if (best.empty() || dist < bestDistance) {
            best = name;
            bestDistance = dist;
        }
    }
    // A guess further off than a third of the word is no help.
    const size_t limit = std::max<size_t>(2, word.size() / 3);
    return !best.empty() && bestDistance <= limit ? best : "";
}

void CliPrintUnknown(const std::string& what, const std::string& word, const std::vector<std::string>& names) {
    const std::string nearest = CliNearest(word, names);
    if (nearest.empty())
        std::fprintf(stderr, "unknown %s: %s\n", what.c_str(), word.c_str());
    else
        std::fprintf(stderr, "unknown %s: %s; did you mean %s?\n", what.c_str(), word.c_str(), nearest.c_str());
}
