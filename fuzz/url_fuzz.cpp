// URL decoding of arbitrary text; any text but its zero bytes survives a round trip.
#include "web/Uurlencode.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (UrlDecode(text).size() > size) std::abort();
    std::string noZero;
    for (char c : text)
        if (c != '\0') noZero += c;
    if (UrlDecode(UrlEncode(text)) != noZero) std::abort();
    return 0;
}
