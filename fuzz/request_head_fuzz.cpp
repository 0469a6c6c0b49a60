// The local service's request head: where it ends, the request line and
// headers, the announced body length and the request text taken from it.
// fuzz-sources: sim/webservice/StrictRequest.cpp sim/webservice/XmlReply.cpp sim/webservice/HttpMessage.cpp
// fuzz-libs: -ffunction-sections -Wl,--gc-sections
#include "webservice/HttpMessage.h"
#include "webservice/StrictRequest.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t end = FindHeadEnd(text);
    if (end != std::string::npos && end > size) std::abort();
    HttpRequest req;
    if (!ParseRequestHead(text.substr(0, end == std::string::npos ? size : end), req)) return 0;
    if (req.method.empty() || req.target.empty()) std::abort();
    const long announced = AnnouncedBodyLength(req);
    if (announced < -2) std::abort();
    req.body = end == std::string::npos ? std::string() : text.substr(end);
    StrictRequestText(req);
    FormatResponse(ErrorResponse(400));
    return 0;
}
