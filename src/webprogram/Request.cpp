/*
 * Performs one HTTP/1.0 GET or POST over plain TCP or TLS. SendRequest checks the scheme, opens
 * the connection, makes the handshake for HTTPS and hands over to Exchange. Exchange sends the
 * request and reads the header one byte at a time. It then reads the body by chunks
 * (ReceiveChunked), by Content-Length, or up to the close. Only Deliver writes data, header and
 * body, so on any failure they keep what the caller passed in. The return values are 0 for a
 * reply, 1 for a scheme that is neither HTTP nor HTTPS, 3 when no socket could be made, and 4 for
 * every other failure, with failure set.
 */
#include "webprogram/Request.h"

#include "webprogram/ChunkedBody.h"
#include "webprogram/Connection.h"
#include "webprogram/TlsConnection.h"


#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// SplitUrl compares the scheme in upper case, so the host it returns is in upper case too.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsHostChar(char c) {
    // ':' counts as a host character so that the port stays with the host until SplitUrl splits it
    // off.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == ':';
}

// Digits after optional blanks and sign; none give 0.
uint16_t ParsePort(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        v = (v * 10 + (s[i] - '0')) & 0xFFFF;
    // A minus sign wraps: "-1" gives 65535, and "-0" gives 0x10000, which the cast turns into 0.
    return static_cast<uint16_t>(negative ? 0x10000 - v : v);
}

// The value of a header line of that name (compared without case), blanks
// around it dropped; none when the header has no such line.
std::optional<std::string_view> FindHeaderField(const std::string& header, std::string_view name) {
    // Starts past the first line; a header with no line feed has no fields.
    size_t lineStart = header.find('\n'); // past the status line
    while (lineStart != std::string::npos && lineStart < header.size()) {
        ++lineStart;
        size_t lineEnd = header.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = header.size();
        std::string_view line(header.data() + lineStart, lineEnd - lineStart);
        lineStart = lineEnd;
        // The colon must follow the name directly. A line with a blank before its colon never
        // matches, and the first matching line wins.
        if (line.size() <= name.size() || line[name.size()] != ':') continue;
        bool match = true;
        for (size_t i = 0; i < name.size() && match; ++i)
            match = std::tolower(static_cast<unsigned char>(line[i])) ==
                    std::tolower(static_cast<unsigned char>(name[i]));
        if (!match) continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Trailing carriage returns are stripped because the lines are split at line feeds only.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        return line;
    }
    return std::nullopt;
}

// The Content-Length the header announces, when it holds a plain number.
std::optional<size_t> ContentLength(const std::string& header) {
    const std::optional<std::string_view> value = FindHeaderField(header, "content-length");
    // The value must begin with a digit, and reading stops at the first non-digit, so "12abc"
    // gives 12.
    if (!value || value->empty() || !std::isdigit(static_cast<unsigned char>(value->front()))) return std::nullopt;
    size_t v = 0;
    for (size_t i = 0; i < value->size() && std::isdigit(static_cast<unsigned char>((*value)[i])); ++i) {
        v = v * 10 + static_cast<size_t>((*value)[i] - '0');
        // Saturates at kMaxBody, so no length can overflow. Exchange refuses any value at or above
        // kMaxBody.
        if (v > Request::kMaxBody) v = Request::kMaxBody;
    }
    return v;
}

} // namespace

// A public entry to FindHeaderField, with the same rules.
std::optional<std::string_view> Request::HeaderField(const std::string& header, std::string_view name) {
    return FindHeaderField(header, name);
}

Request::Request() : contentType("application/x-www-form-urlencoded") {}

Request::UrlParts Request::SplitUrl(const std::string& url) {
    UrlParts parts;
    // Without a colon the scheme is HTTP. A text such as "host:8080/x" takes "HOST" as its scheme,
    // and SendRequest refuses it.
    const std::string upper = Upper(url);
    size_t rest = 0;
    const size_t colon = upper.find(':');
    if (colon != std::string::npos) {
        parts.scheme = upper.substr(0, colon);
        rest = colon + 1;
    } else {
        parts.scheme = "HTTP";
    }
    if (upper.compare(rest, 2, "//") == 0) rest += 2;
    size_t hostEnd = rest;
    while (hostEnd < upper.size() && IsHostChar(upper[hostEnd])) ++hostEnd;
    parts.host = upper.substr(rest, hostEnd - rest);
    parts.path = url.substr(hostEnd);
    const size_t portColon = parts.host.find(':');
    // HTTPS gets 443, which a port in the address replaces; HTTP keeps the port UrlParts starts
    // with.
    if (parts.scheme == "HTTPS") parts.port = 443;
    if (portColon != std::string::npos) {
        parts.port = ParsePort(std::string_view(parts.host).substr(portColon + 1));
        parts.host.resize(portColon);
    }
    if (parts.scheme.size() > kMaxScheme) parts.scheme.resize(kMaxScheme);
    if (parts.host.size() > kMaxHost) parts.host.resize(kMaxHost);
    return parts;
}


namespace {

// How long past the deadline an exchange goes on taking what the socket
// already holds.
constexpr auto kLateReads = std::chrono::milliseconds(250);

// One receive of an exchange. Past the deadline, what the socket already
// holds is still taken, for a moment: a reply that came while the program
// was stopped or asleep is a reply, while a server that keeps sending stays
// held to the deadline. lateUntil starts that moment.
Connection::Got ReceiveWithin(Connection& conn, const Deadline& deadline,
                              std::optional<std::chrono::steady_clock::time_point>& lateUntil, char* buf,
                              size_t max, int waitMs, size_t& n, std::string& cause) {
    // Before the deadline this is a plain receive with the given wait.
    if (!deadline.Passed()) return conn.Receive(buf, max, waitMs, n, cause);
    const auto now = std::chrono::steady_clock::now();
    // Only the first call past the deadline sets lateUntil. Calls that share the same lateUntil
    // share the same 250 ms.
    if (!lateUntil) lateUntil = now + kLateReads;
    if (now >= *lateUntil) return Connection::Got::TimedOut;
    // A wait of 0 makes Connection::Receive return TimedOut as soon as the socket holds nothing.
    return conn.Receive(buf, max, 0, n, cause);
}

// "HTTP/1.0 503 Service Unavailable" -> 503 and its reason; false when the
// first line is not a status line.
bool StatusOf(const std::string& header, int& status, std::string& reason) {
    const size_t lineEnd = header.find('\n');
    std::string line = header.substr(0, lineEnd);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 5, "HTTP/") != 0) return false;
    const size_t space = line.find(' ');
    // After the first blank there must be three digits; "HTTP/1.1 200" gives status 200 and an
    // empty reason.
    if (space == std::string::npos || space + 4 > line.size()) return false;
    status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
        status = status * 10 + (line[i] - '0');
    }
    // The reason begins two characters after the digits; "HTTP/1.1 200 OK" gives "OK".
    reason = space + 4 < line.size() ? line.substr(space + 5) : std::string();
    return true;
}

std::string FirstLine(const std::string& text) {
    // Takes the text up to the first CR or LF, at most 80 characters, for quoting in a message.
    std::string line = text.substr(0, std::min(text.find_first_of("\r\n"), size_t{80}));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) c = '?';
    return line;
}

} // namespace

int Request::SendRequest(bool post, const std::string& url, std::string& data, std::string& header,
                         std::string& body) {
    // Clears the results of an earlier call before anything can fail.
    failure.clear();
    requestSent = false;
    replyStatus = 0;
    std::string extraHeader;
    std::string_view requestBody;
    if (post) {
        extraHeader = "Content-Type: " + contentType + "\r\n";
        // requestBody views data, so data must stay unchanged until the request is sent; Deliver
        // replaces it only afterwards.
        requestBody = data;
    }

    const UrlParts parts = SplitUrl(url);
    const bool tls = parts.scheme == "HTTPS";
    if (parts.scheme != "HTTP" && !tls) {
        failure = "the address's scheme " + parts.scheme + " is neither HTTP nor HTTPS";
        return 1;
    }

    // The lookup, connect, handshake and whole exchange all draw on this one deadline.
    const Deadline deadline(deadlineMs);
    TlsConnection conn; // speaks plain TCP until its handshake is made
    // Returns 3 only when no socket was made and the cause says so; a failed lookup or connect is
    // 4.
    if (!conn.Open(parts.host, parts.port, connectTimeoutMs, deadline, failure))
        return conn.fd() == net::kNone && failure.starts_with("no socket") ? 3 : 4;
    // Nothing of the request leaves before the server has proved who it is.
    if (tls && !conn.Handshake(parts.host, caFile, std::min(receiveTimeoutMs, deadline.LeftMs()), deadline, failure))
        return 4;
    return Exchange(conn, deadline, post, parts, requestBody, extraHeader, data, header, body);
}

int Request::Exchange(Connection& conn, const Deadline& deadline, bool post, const UrlParts& parts,
                      std::string_view requestBody, const std::string& extraHeader, std::string& data,
                      std::string& header, std::string& body) {
    // An address with no path asks for "/".
    const std::string path = parts.path.empty() ? "/" : parts.path;
    std::vector<std::string> pieces;
    pieces.push_back(post ? "POST " : "GET ");
    pieces.push_back(path);
    pieces.push_back(" HTTP/1.0\r\n");
    pieces.push_back("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                     "application/vnd.ms-excel, application/msword, "
                     "application/vnd.ms-powerpoint, */*\r\n");
    pieces.push_back("Accept-Language: en-us\r\n");
    pieces.push_back("Accept-Encoding: gzip, deflate\r\n");
    pieces.push_back("User-Agent: Mozilla/4.0\r\n");
    // Content-Length is sent only for a non-empty body, so an empty POST has none.
    if (!requestBody.empty())
        pieces.push_back("Content-Length: " + std::to_string(requestBody.size()) + "\r\n");
    pieces.push_back("Host: ");
    // The Host field is SplitUrl's host: upper case and without the port.
    pieces.push_back(parts.host);
    pieces.push_back("\r\n");
    if (!extraHeader.empty()) pieces.push_back(extraHeader);
    pieces.push_back("\r\n");
    if (!requestBody.empty()) pieces.emplace_back(requestBody);

    std::string requestText;
    for (const std::string& piece : pieces) {
        // Each piece is sent on its own, with the wait held to what remains of the deadline.
        // requestText collects what was sent and becomes data on success.
        if (!conn.Send(piece, std::min(receiveTimeoutMs, deadline.LeftMs()), failure)) return 4;
        requestText += piece;
    }
    // From here the server may have acted on the request, whatever becomes
    // of its answer.
    requestSent = true;

    // Names the whole deadline, not the time spent in the failing step.
    const auto timedOut = [&] { return "timed out after " + std::to_string(deadline.TotalMs()) + " ms"; };
    std::optional<std::chrono::steady_clock::time_point> lateUntil;
    // One receive: Data, or the exchange fails with failure set from what
    // happened and what was expected.
    const auto receive = [&](char* buf, size_t max, size_t& n, const std::string& where) -> bool {
        const int wait = std::min(receiveTimeoutMs, deadline.LeftMs());
        std::string cause;
        // A server that keeps sending is held to the deadline as well.
        const Connection::Got got = ReceiveWithin(conn, deadline, lateUntil, buf, max, wait, n, cause);
        switch (got) {
        case Connection::Got::Data: return true;
        case Connection::Got::Closed: failure = "connection closed " + where; return false;
        case Connection::Got::TimedOut:
            failure = deadline.Passed() ? timedOut() + " " + where
                                        : "no data for " + std::to_string(wait) + " ms " + where;
            return false;
        case Connection::Got::Failed: failure = cause + " " + where; return false;
        }
        // Not reached, since every Got value returns above.
        return false;
    };

    // The header one byte per receive, so that no body byte is taken here.
    std::string responseHeader;
    // A line feed after a line with no characters other than carriage returns ends the header. A
    // reply that begins with "\n" therefore ends at once and fails as "not an HTTP reply".
    size_t lineLength = 0; // carriage returns not counted
    for (;;) {
        // The size is checked before each byte, so a header never grows past kMaxHeader.
        if (responseHeader.size() >= kMaxHeader) {
            failure = "the reply's header does not end";
            return 4;
        }
        char ch;
        size_t n = 0;
        if (!receive(&ch, 1, n,
                     responseHeader.empty() ? "before any reply"
                                            : "in the reply's header after " +
                                                  std::to_string(responseHeader.size()) + " bytes"))
            return 4;
        responseHeader += ch;
        if (ch == '\n') {
            if (lineLength == 0) break;
            lineLength = 0;
        } else if (ch != '\r') {
            ++lineLength;
        }
    }
    int status = 0;
    std::string reason;
    if (!StatusOf(responseHeader, status, reason)) {
        failure = "not an HTTP reply: " + FirstLine(responseHeader);
        return 4;
    }
    // The status is kept for any status line, even when a non-2xx status then fails the exchange.
    replyStatus = status;
    if (status < 200 || status > 299) {
        failure = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
        return 4;
    }

    // A transfer coding the client cannot read leaves the body unusable: its
    // raw bytes are never taken as the reply.
    const std::optional<std::string_view> coding = FindHeaderField(responseHeader, "transfer-encoding");
    std::string codingName(coding.value_or(std::string_view()));
    for (char& c : codingName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the exact coding "chunked" is read, compared without case; a list such as "gzip,
    // chunked" is refused below.
    if (coding && codingName == "chunked")
        return ReceiveChunked(conn, deadline, std::move(requestText), std::move(responseHeader), data, header,
                              body);
    if (coding && codingName != "identity") {
        failure = "the reply uses the transfer coding \"" + FirstLine(std::string(*coding)) +
                  "\", which this client does not read";
        return 4;
    }

    // The body: to the announced length, or to the server's close when it
    // announces none. A reply that stops short is no reply.
    const std::optional<size_t> announced = ContentLength(responseHeader);
    // An announced length equal to kMaxBody is refused too, as is any larger one, since
    // ContentLength saturates.
    if (announced && *announced >= kMaxBody) {
        failure = "the reply is larger than " + std::to_string(kMaxBody) + " bytes";
        return 4;
    }
    // With no length the limit is kMaxBody. Each receive asks for no more than the limit still
    // allows, so no byte past an announced length is taken.
    const size_t limit = announced.value_or(kMaxBody);
    std::string responseBody;
    char buf[1023];
    while (responseBody.size() < limit) {
        size_t n = 0;
        std::string cause;
        const int wait = std::min(receiveTimeoutMs, deadline.LeftMs());
        const Connection::Got got = ReceiveWithin(conn, deadline, lateUntil, buf,
                                                  std::min(sizeof buf, limit - responseBody.size()), wait, n, cause);
        if (got == Connection::Got::Data) {
            responseBody.append(buf, n);
            continue;
        }
        // A close is an error only when a length was announced; with Content-Length 0 the loop
        // never runs and the body is empty.
        if (got == Connection::Got::Closed && !announced) break; // the close ends a body of no given length
        const std::string cut = "reply cut at " + std::to_string(responseBody.size()) +
                                (announced ? " of " + std::to_string(*announced) : std::string()) + " bytes";
        if (got == Connection::Got::Closed)
            failure = cut;
        else if (got == Connection::Got::TimedOut)
            failure = (deadline.Passed() ? timedOut() : "no data for " + std::to_string(wait) + " ms") + ", " + cut;
        else
            failure = cause + ", " + cut;
        return 4;
    }
    // A body of unknown length that reached kMaxBody may go on past it, so it is refused rather
    // than cut.
    if (!announced && responseBody.size() >= kMaxBody) {
        failure = "the reply is larger than " + std::to_string(kMaxBody) + " bytes";
        return 4;
    }
    return Deliver(std::move(requestText), std::move(responseHeader), std::move(responseBody), data, header, body);
}

int Request::Deliver(std::string requestText, std::string responseHeader, std::string responseBody,
                     std::string& data, std::string& header, std::string& body) {
    // The body is cut at its first NUL byte, so a binary reply can come back shorter than it was
    // received.
    const size_t zero = responseBody.find('\0');
    if (zero != std::string::npos) responseBody.resize(zero);
    failure.clear();
    // On success data holds the request text that was sent, not what the caller passed.
    data = std::move(requestText);
    header = std::move(responseHeader);
    body = std::move(responseBody);
    return 0;
}

int Request::ReceiveChunked(Connection& conn, const Deadline& deadline, std::string requestText,
                            std::string responseHeader, std::string& data, std::string& header, std::string& body) {
    // The chunks end the body, whatever Content-Length says beside them.
    ChunkedBody chunked(kMaxBody);
    std::string responseBody;
    // received counts the coded bytes, for the message about a cut reply.
    size_t received = 0;
    char buf[1023];
    // This lateUntil is its own, so the moment past the deadline starts again for the body.
    std::optional<std::chrono::steady_clock::time_point> lateUntil;
    for (;;) {
        size_t n = 0;
        std::string cause;
        const int wait = std::min(receiveTimeoutMs, deadline.LeftMs());
        const Connection::Got got = ReceiveWithin(conn, deadline, lateUntil, buf, sizeof buf, wait, n, cause);
        if (got == Connection::Got::Data) {
            received += n;
            const ChunkedBody::Step step = chunked.Feed(std::string_view(buf, n), responseBody);
            // Once the coding is done, the rest of the bytes in buf and any later bytes are not
            // looked at.
            if (step == ChunkedBody::Step::Done) break;
            if (step == ChunkedBody::Step::Failed) {
                failure = chunked.failure();
                return 4;
            }
            continue;
        }
        // Where() adds the point the decoder had reached, such as how much of a chunk had arrived.
        const std::string cut = "chunked reply cut after " + std::to_string(received) + " bytes " + chunked.Where();
        if (got == Connection::Got::Closed)
            failure = cut;
        else if (got == Connection::Got::TimedOut)
            failure = (deadline.Passed() ? "timed out after " + std::to_string(deadline.TotalMs()) + " ms"
                                         : "no data for " + std::to_string(wait) + " ms") +
                      ", " + cut;
        else
            failure = cause + ", " + cut;
        return 4;
    }
    return Deliver(std::move(requestText), std::move(responseHeader), std::move(responseBody), data, header, body);
}

int Request::GetHostInfo(std::string& host, std::string& address, std::string& error) {
    // Returns 0 when net::LocalHost succeeds and 1 when it fails, with error set.
    return net::LocalHost(host, address, error) ? 0 : 1;
}
