// The chunked transfer coding of a reply body: whatever the bytes, the
// decoder never takes more than its limit or more than it was given, and the
// same bytes give the same body and outcome however the network cut them
// (whole, or in pieces whose size the first byte picks).
// fuzz-sources: src/webprogram/ChunkedBody.cpp
#include "webprogram/ChunkedBody.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr size_t kLimit = 4096;

ChunkedBody::Step Decode(std::string_view bytes, size_t piece, std::string& body, std::string& failure) {
    ChunkedBody chunked(kLimit);
    ChunkedBody::Step step = ChunkedBody::Step::More;
    for (size_t at = 0; at < bytes.size() && step == ChunkedBody::Step::More; at += piece)
        step = chunked.Feed(bytes.substr(at, piece), body);
    failure = chunked.failure();
    if (step == ChunkedBody::Step::More && chunked.Where().empty()) std::abort(); // a cut body says where
    return step;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string whole, cut, whyWhole, whyCut;
    const ChunkedBody::Step a = Decode(bytes, bytes.size() + 1, whole, whyWhole);
    const ChunkedBody::Step b = Decode(bytes, piece, cut, whyCut);
    if (whole.size() > kLimit || whole.size() > bytes.size()) std::abort();
    if (a != b) std::abort();
    if (a != ChunkedBody::Step::Failed && whole != cut) std::abort();
    if ((a == ChunkedBody::Step::Failed) != !whyWhole.empty()) std::abort();
    return 0;
}
