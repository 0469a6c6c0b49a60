#include "platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstring>

std::string ErrorWords(int err) {
    std::string text = err == ENOENT ? "no such file" : std::strerror(err);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}
