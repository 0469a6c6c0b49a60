#pragma once
// UTF-8 written by the program itself: one character at a time.
#include <string>

// Appends code point c (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
