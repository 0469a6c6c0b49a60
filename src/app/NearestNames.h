#pragma once
// Which of a list of names a mistyped or half-remembered word is closest to:
// the companion's "did you mean" and the car names it offers.
#include <string>
#include <vector>

// Edits (insert, delete, replace, swap of neighbours) that turn a into b,
// without regard to case.
size_t EditDistance(const std::string& a, const std::string& b);

// Up to count names, nearest first (ties in list order); a name that begins
// with or contains the word counts as near.
std::vector<std::string> ClosestNames(const std::string& word, const std::vector<std::string>& names, size_t count);

// True when a and b are the same but for case (every script's letters).
bool SameNoCase(const std::string& a, const std::string& b);
