// The HTTP reply head as the web client reads it: the status line, the
// announced Content-Length and the first line shown in a failure, and the
// parts of an address. The reader's helpers are private to its unit, so the
// unit is compiled into this target.
// fuzz-sources: src/webprogram/Connection.cpp src/webprogram/TlsConnection.cpp src/webprogram/TlsTrust.cpp src/platform/SocketPosix.cpp src/platform/Clock.cpp
// fuzz-libs: -lssl -lcrypto
#include "webprogram/Request.cpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int status = -1;
    std::string reason;
    if (StatusOf(text, status, reason) && (status < 0 || status > 999 || reason.size() > size)) std::abort();
    if (const auto length = ContentLength(text); length && *length > Request::kMaxBody) std::abort();
    const std::string first = FirstLine(text);
    if (first.size() > 80) std::abort();
    for (char c : first)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    const Request::UrlParts parts = Request::SplitUrl(text);
    if (parts.host.size() > size || parts.path.size() > size) std::abort();
    return 0;
}
