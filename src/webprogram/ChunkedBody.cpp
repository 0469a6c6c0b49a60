/*
 * Decodes a chunked reply body as it arrives. Feed runs a state machine that goes from a size line
 * to the chunk's data, then to the chunk's line end and back to the next size line. After the
 * size-0 chunk it reads trailer lines until the empty line that ends them. An unfinished line is
 * kept in line_ between calls, so a size line may arrive split over any number of Feed calls.
 * Every failure goes through Fail, which leaves the state at Failed, so each later Feed returns
 * Failed at once.
 */
#include "webprogram/ChunkedBody.h"

#include <algorithm>

namespace {

// Unlike HexValue, a character that is not a hex digit gives -1, and that ends the digit run in
// TakeSizeLine.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A line for a message: control characters shown as '?', long lines cut.
std::string Shown(std::string_view line) {
    // Keeps at most 40 characters and adds no mark that the line was cut.
    std::string s(line.substr(0, 40));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return s;
}

} // namespace

// Returns Step::Failed so that Feed can end with return Fail(...).
ChunkedBody::Step ChunkedBody::Fail(std::string cause) {
    state_ = State::Failed;
    failure_ = "chunked reply: " + std::move(cause);
    return Step::Failed;
}

bool ChunkedBody::TakeSizeLine(std::string_view line) {
    // "1a3f", "1a3f;name=value", blanks before the extension tolerated.
    size_t i = 0;
    size_t size = 0;
    while (i < line.size() && HexDigit(line[i]) >= 0) {
        // The check comes before each digit so that size*16 cannot wrap. With maxBody_ 4096 the
        // bound is 256: a size already above 256 is refused before its next digit. A size somewhat
        // above maxBody_ can still pass here; Feed then refuses it against the cap.
        if (size > (maxBody_ >> 4)) {
            Fail("the chunk size " + Shown(line) + " is larger than " + std::to_string(maxBody_) + " bytes");
            return false;
        }
        size = size * 16 + static_cast<size_t>(HexDigit(line[i]));
        ++i;
    }
    size_t rest = i;
    while (rest < line.size() && (line[rest] == ' ' || line[rest] == '\t')) ++rest;
    // The line fails when it has no digits, or when anything other than ';' follows the digits and
    // blanks. "1a3f;ext" and "1a3f  " pass; " 1a" and "1a3f x" do not.
    if (i == 0 || (rest < line.size() && line[rest] != ';')) {
        Fail("\"" + Shown(line) + "\" is not a chunk size");
        return false;
    }
    chunk_ = size;
    left_ = size;
    return true;
}

ChunkedBody::Step ChunkedBody::Feed(std::string_view bytes, std::string& body) {
    while (!bytes.empty()) {
        switch (state_) {
        case State::Done: return Step::Done;
        case State::Failed: return Step::Failed;
        case State::Data: {
            // Takes only what the chunk still needs; the rest of bytes goes on to the chunk's line
            // end.
            const size_t n = std::min(left_, bytes.size());
            if (body.size() + n > maxBody_)
                return Fail("the reply is larger than " + std::to_string(maxBody_) + " bytes");
            body.append(bytes.data(), n);
            bytes.remove_prefix(n);
            left_ -= n;
            if (left_ == 0) state_ = State::DataEnd;
            continue;
        }
        case State::Size:
        case State::DataEnd:
        case State::Trailer: break;
        }

        // A line: collected up to its line feed; a carriage return before it is dropped.
        const size_t lf = bytes.find('\n');
        const std::string_view part = bytes.substr(0, lf);
        // The carriage return before the line feed is no part of the line.
        const auto tooLong = [&] {
            return Fail(state_ == State::Trailer ? "a trailer line does not end" : "a chunk size line does not end");
        };
        // The +1 leaves room for the carriage return that is dropped below; the exact limit is
        // checked again once it is gone.
        if (line_.size() + part.size() > kMaxLine + 1) return tooLong();
        line_.append(part);
        // Trailer bytes count their line feeds too, and the total grows across lines and calls.
        if (state_ == State::Trailer) trailer_ += part.size() + (lf == std::string_view::npos ? 0 : 1);
        // No line feed yet: all of bytes is now held in line_ for the next call.
        if (lf == std::string_view::npos) return Step::More;
        bytes.remove_prefix(lf + 1);
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (line_.size() > kMaxLine) return tooLong();
        std::string line;
        line.swap(line_);

        if (state_ == State::DataEnd) {
            // The chunk's own line end; anything else means the size lied.
            if (!line.empty())
                return Fail("the chunk of " + std::to_string(chunk_) + " bytes goes on past its size");
            state_ = State::Size;
        } else if (state_ == State::Size) {
            if (!TakeSizeLine(line)) return Step::Failed;
            // A chunk that would carry the body past its cap is refused
            // before any of it is read.
            if (chunk_ > maxBody_ - std::min(body.size(), maxBody_))
                return Fail("the reply is larger than " + std::to_string(maxBody_) + " bytes");
            state_ = chunk_ == 0 ? State::Trailer : State::Data;
        } else {
            if (line.empty()) {
                state_ = State::Done;
                return Step::Done;
            }
            // This is checked only when a non-empty trailer line ends; the trailer lines
            // themselves are not kept.
            if (trailer_ > kMaxTrailer) return Fail("the trailer does not end");
        }
    }
    // Reached when bytes ran out in the middle of a state, or was empty from the start.
    return state_ == State::Done ? Step::Done : state_ == State::Failed ? Step::Failed : Step::More;
}

std::string ChunkedBody::Where() const {
    switch (state_) {
    case State::Data:
        return "in a chunk of " + std::to_string(chunk_) + " bytes, " + std::to_string(chunk_ - left_) +
               " of them received";
    case State::DataEnd: return "after a chunk of " + std::to_string(chunk_) + " bytes";
    case State::Size: return "before the last chunk";
    case State::Trailer: return "in the trailer after the last chunk";
    // Done and Failed have no position to report.
    default: return {};
    }
}
