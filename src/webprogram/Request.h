#pragma once
// The program's own minimal HTTP/1.0 client: one request per connection, no
// proxy, redirection or keep-alive. A reply in the chunked transfer coding
// (which a proxy may send although the request speaks HTTP/1.0) is decoded;
// any other transfer coding is refused. An https:// address is
// reached over TLS (OpenSSL): the same request bytes inside, the certificate
// checked against the trusted CAs and the host name, never a fallback to
// plain text. It also answers the
// local host name and IPv4 address that every web action reports.
//
// A reply counts only when it came whole: a status of 2xx, and a body that
// reached its Content-Length (or the server's close, when it names none),
// all within the exchange's deadline. Anything less is a failed exchange
// whose cause is kept in failure.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Connection;
class Deadline;

class Request {
public:
    Request();

    // post: a POST whose body is data; otherwise a GET and data is not sent.
    // Returns 0 when the request went out and a whole 2xx reply came back:
    // data then holds the request text as sent, header and body the response.
    // 1 = scheme neither HTTP nor HTTPS, 2 = socket library failed to start, 3 = no socket,
    // 4 = no connection, or the exchange failed on it (refused, timed out,
    // cut short, a status other than 2xx); the texts are then left unchanged
    // and failure says what happened.
    int SendRequest(bool post, const std::string& url, std::string& data, std::string& header,
                    std::string& body);

    // 0 when the local host name was found by the lookup, 1 when not (error
    // says why). host and address hold whatever was found.
    int GetHostInfo(std::string& host, std::string& address, std::string& error);

    struct UrlParts {
        std::string scheme; // upper case
        std::string host;   // upper case, without the port
        uint16_t port = 80; // 443 for HTTPS unless the address names one
        std::string path;   // case kept; may be empty
    };
    static UrlParts SplitUrl(const std::string& url);

    // The value of the reply header's line of that name (compared without
    // case), blanks around it dropped; none without such a line.
    static std::optional<std::string_view> HeaderField(const std::string& header, std::string_view name);

    std::string contentType;

    // Each single receive waits at most this long.
    int receiveTimeoutMs = 4000;
    // A connection attempt gives up after this long.
    int connectTimeoutMs = 4000;
    // A CA file trusted besides the system's store, for a self-hosted
    // service (settings CAFILE); empty: the system's store alone.
    std::string caFile;

    // The whole exchange, from the connect to the reply's last byte: a
    // server that sends a byte now and then cannot hold the program longer.
    int deadlineMs = 60000;

    // Why the last SendRequest did not give 0, in plain words ("connection
    // refused", "reply cut at 120 of 400 bytes", "HTTP 503 Service
    // Unavailable"); empty after a success.
    std::string failure;
    // Whether the last SendRequest's request went out whole: the server may
    // then have acted on it even when its answer never came back.
    bool requestSent = false;
    // The status of the last reply's status line; 0 when none came.
    int replyStatus = 0;
    // Whether the server may have acted on the last request although no
    // whole answer came back: it went out whole, and no status came that
    // says it was not run (a 2xx cut short was run; a 500, 502 or 504 may
    // have been, behind a gateway; any other status was not).
    bool MayHaveActed() const {
        return requestSent && (replyStatus == 0 || (replyStatus >= 200 && replyStatus <= 299) ||
                               replyStatus == 500 || replyStatus == 502 || replyStatus == 504);
    }

    // A body ends at the peer's close, a receive that times out, the
    // Content-Length of the header, or this many bytes.
    static constexpr size_t kMaxBody = 64u << 20;
    // A header that never ends stops growing here.
    static constexpr size_t kMaxHeader = 1u << 20;

    // Longer schemes and hosts are cut; the path is kept whole, since a GET
    // carries the whole request text in it.
    static constexpr size_t kMaxScheme = 19;
    static constexpr size_t kMaxHost = 255;

protected:
    // Sends the request on an open connection and reads the whole reply.
    int Exchange(Connection& conn, const Deadline& deadline, bool post, const UrlParts& parts,
                 std::string_view requestBody, const std::string& extraHeader, std::string& data,
                 std::string& header, std::string& body);
    // The body of a reply in the chunked transfer coding, decoded.
    int ReceiveChunked(Connection& conn, const Deadline& deadline, std::string requestText,
                       std::string responseHeader, std::string& data, std::string& header, std::string& body);
    // A whole reply handed to the caller: the body ends at its first NUL, as a C string would.
    int Deliver(std::string requestText, std::string responseHeader, std::string responseBody, std::string& data,
                std::string& header, std::string& body);
};
