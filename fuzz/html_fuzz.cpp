// HTML references in arbitrary text: never longer than what came in.
#include "web/Uurlencode.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string out = HtmlDecode(text);
    if (out.size() > size) std::abort();
    if (text.find('&') == std::string::npos && out != text) std::abort();
    return 0;
}
