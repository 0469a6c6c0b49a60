#include "platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstring>

std::string ErrorWords(int err) {
    // The files are opened without following a link in their place, which
    // the system reports as a loop of links.
    std::string text = err == ENOENT   ? std::string("no such file")
                       : err == ELOOP  ? std::string("a link stands in the file's place and is not followed")
                                       : std::string(std::strerror(err));
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}
