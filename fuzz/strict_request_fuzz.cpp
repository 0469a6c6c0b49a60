// The local service's strict request reader: any text is read or refused
// with a cause, and a text it reads is one of the known actions.
// fuzz-sources: sim/webservice/StrictRequest.cpp sim/webservice/XmlReply.cpp sim/webservice/HttpMessage.cpp
// fuzz-libs: -ffunction-sections -Wl,--gc-sections
#include "webservice/StrictRequest.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ActionRequest request;
    std::string why;
    const bool read = ReadStrictActionRequest(text, request, why);
    if (!read && why.empty()) std::abort();
    if (read && (!request.hasAction || request.action.empty())) std::abort();
    // One form decoding never grows a text.
    if (FormDecode(text).size() > size) std::abort();
    return 0;
}
