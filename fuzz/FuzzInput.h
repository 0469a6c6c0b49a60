#pragma once
// Cutting one fuzz input into several texts.
#include <string>

// The input's pieces between NUL bytes; missing ones are empty.
inline std::string Piece(const std::string& text, int index) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\0', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    const size_t end = text.find('\0', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
