// The chunked transfer coding at its limits: the longest size line taken,
// one byte more refused, a trailer without end, a chunk past the body's cap.
#include "webprogram/ChunkedBody.h"

#include <gtest/gtest.h>

namespace {

struct Fed {
    ChunkedBody::Step step;
    std::string body;
    std::string failure;
};

// Feeds the bytes in pieces of piece bytes.
Fed Feed(const std::string& bytes, size_t maxBody = 100, size_t piece = 7) {
    ChunkedBody decoder(maxBody);
    Fed f{ChunkedBody::Step::More, {}, {}};
    for (size_t i = 0; i < bytes.size() && f.step == ChunkedBody::Step::More; i += piece)
        f.step = decoder.Feed(std::string_view(bytes).substr(i, piece), f.body);
    f.failure = decoder.failure();
    return f;
}

TEST(ChunkedBody, Limits) {
    const size_t max = ChunkedBody::kMaxLine;
    const std::string longest = std::string(max - 1, '0') + "5";
    std::string endless = "0\r\n";
    while (endless.size() < ChunkedBody::kMaxTrailer + 100) endless += "X-Pad: " + std::string(100, 'p') + "\r\n";
    struct Row {
        const char* what;
        std::string bytes;
        size_t maxBody;
        ChunkedBody::Step step;
        std::string body;    // when Done
        std::string failure; // part of it, when Failed
    } rows[] = {
        {"a size line of the longest length", longest + "\r\nhello\r\n0\r\n\r\n", 100, ChunkedBody::Step::Done,
         "hello", ""},
        {"one byte longer", "0" + longest + "\r\nhello\r\n0\r\n\r\n", 100, ChunkedBody::Step::Failed, "",
         "a chunk size line does not end"},
        {"a trailer that never ends", endless, 100, ChunkedBody::Step::Failed, "", "the trailer does not end"},
        {"a chunk just within the cap", "5\r\nhello\r\n5\r\nworld\r\n0\r\n\r\n", 10, ChunkedBody::Step::Done,
         "helloworld", ""},
        {"a chunk past the cap, before its bytes", "5\r\nhello\r\n6\r\n", 10, ChunkedBody::Step::Failed, "",
         "the reply is larger than 10 bytes"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Fed f = Feed(r.bytes, r.maxBody);
        EXPECT_EQ(f.step, r.step) << f.failure;
        if (r.step == ChunkedBody::Step::Done) EXPECT_EQ(f.body, r.body);
        if (r.step == ChunkedBody::Step::Failed) EXPECT_NE(f.failure.find(r.failure), std::string::npos) << f.failure;
    }
}

} // namespace
