#pragma once
// Case-blind comparison of texts from people and from the service (car
// names, filters, setting keys): UTF-8 in, the same rules whatever locale the
// PC runs in (a Turkish locale's dotless i never changes what matches).
#include <string>

// The text with every letter in its case-folded (lower-case) form: ASCII,
// Latin (with the extensions and Vietnamese), Greek, Cyrillic, Armenian,
// Georgian, Cherokee's lower letters and the full-width forms. Bytes that
// are no well-formed UTF-8 stay as they are.
std::string FoldCase(const std::string& text);

// True when a and b are the same text but for case.
bool SameTextNoCase(const std::string& a, const std::string& b);

// ASCII letters alone, as a key of a settings file is compared.
char AsciiLower(char c);
