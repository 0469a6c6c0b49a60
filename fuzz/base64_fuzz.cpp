// base64 on arbitrary text, with and without URL coding; bytes survive a round trip.
#include "web/Uurlencode.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool url : {false, true}) {
        SetUrlCoding(url);
        const std::vector<uint8_t> decoded = Base64Decode(text);
        if (decoded.size() > size / 4 * 3 + 2) std::abort();
        const std::vector<uint8_t> back = Base64Decode(Base64Encode(data, size));
        if (back != std::vector<uint8_t>(data, data + size)) std::abort();
    }
    SetUrlCoding(true);
    return 0;
}
