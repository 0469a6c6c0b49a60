#pragma once
// The chunked transfer coding of an HTTP reply, decoded as the bytes arrive:
// size lines (hexadecimal, extensions after ";" ignored), the chunks with
// their line ends, the last chunk of size 0 and the trailer lines after it.
// A size line that is not a size, a chunk longer or shorter than its size
// says, or a body past the limit is a failure with its cause; the decoded
// bytes are never mixed with the coding.
#include <cstddef>
#include <string>
#include <string_view>

class ChunkedBody {
public:
    explicit ChunkedBody(size_t maxBody) : maxBody_(maxBody) {}

    enum class Step { More, Done, Failed };
    // Takes the next received bytes and appends what they carry to body.
    // Done once the trailer's empty line has come (later bytes are not
    // looked at); Failed with failure() set.
    Step Feed(std::string_view bytes, std::string& body);

    const std::string& failure() const { return failure_; }
    // Where an unfinished body stopped, for a reply that was cut short.
    std::string Where() const;

    // A size or trailer line longer than this is no line of the coding.
    static constexpr size_t kMaxLine = 4096;
    // All trailer lines together.
    static constexpr size_t kMaxTrailer = 64 * 1024;

private:
    enum class State { Size, Data, DataEnd, Trailer, Done, Failed };
    Step Fail(std::string cause);
    bool TakeSizeLine(std::string_view line);

    State state_ = State::Size;
    size_t maxBody_;
    size_t left_ = 0;      // bytes of the current chunk still to come
    size_t chunk_ = 0;     // the current chunk's size
    size_t trailer_ = 0;   // trailer bytes so far
    std::string line_;     // the line being collected (size or trailer)
    std::string failure_;
};
