#pragma once
// Marks a text of the core that a window shows (message boxes, status
// panels, button captions set by the workflows), so that the translation
// tools collect it. The core keeps the English text; the window translates it
// as it shows it. The same definition as the toolkit's, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

#include <string>

// A sentence with its parts put in: %1 and %2 (each once).
inline std::string WithParts(const char* sentence, const std::string& first, const std::string& second = "") {
    std::string s = sentence;
    if (const size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, first);
    if (const size_t at = s.find("%2"); at != std::string::npos) s.replace(at, 2, second);
    return s;
}
