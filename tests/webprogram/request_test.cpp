/*
 * Tests the HTTP client Request end to end against a real loopback peer, and through fake
 * connections for replies no socket can produce. TestServer accepts one connection on its own
 * thread, records the raw request, then runs a reply function. Tests call SendRequest(post, url,
 * data, header, body) and check the return code (0 for success; 1 for a bad scheme and 4 for a
 * failed exchange, as the cases show), the failure text, and that data, header and body change
 * only on success. receiveTimeoutMs, connectTimeoutMs and deadlineMs are set per test. SplitUrl,
 * GetHostInfo and the lookup hook are tested on their own.
 */
#include "webprogram/Request.h"

#include "platform/Socket.h"
#include "webprogram/Connection.h"

#include "webservice/ServerSocket.h"

#ifndef _WIN32
// The dropped-connect test fills a listen queue by hand.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Sock = net::Handle;

// False when the client stopped taking the bytes (it closed, or the send
// time-out of the peer's socket ran out).
bool SendAll(Sock fd, const std::string& s) {
    // off moves forward by what each send took. A zero count counts as failure, so the loop cannot
    // spin without making progress.
    size_t off = 0;
    while (off < s.size()) {
        size_t n = 0;
        std::string cause;
        if (net::Send(fd, s.data() + off, s.size() - off, n, cause) != net::Status::Ok || n == 0) return false;
        off += n;
    }
    return true;
}

// One receive into buf: the count, 0 when the peer closed or it failed.
size_t ReceiveSome(Sock fd, char* buf, size_t size) {
    // Only an Ok status returns the count, so a failure and an orderly close both read as 0, which
    // callers take as the end.
    size_t n = 0;
    std::string cause;
    return net::Receive(fd, buf, size, n, cause) == net::Status::Ok ? n : 0;
}

// A one-shot HTTP peer on 127.0.0.1: accepts one connection, records the raw
// request (header and the body its Content-Length announces), then lets the
// test's reply function speak. The reply function returns true to close at
// once, false to hold the connection until the client closes it.
class TestServer {
public:
    using Reply = std::function<bool(Sock fd)>;

    explicit TestServer(Reply reply) : reply_(std::move(reply)) {
        std::string cause;
        // Port 0 asks for any free port, and Listen writes the chosen one into port_, so Url() is
        // valid once the constructor returns.
        listen_ = serversocket::Listen(0, port_, cause);
        // A failed listen only records a test failure; Serve then sees kNone and returns without
        // accepting.
        EXPECT_NE(listen_, net::kNone) << cause;
        thread_ = std::thread([this] { Serve(); });
    }

    ~TestServer() {
        // stop_ is set before the join so the accept loop ends even if no client ever came;
        // listen_ is closed only after the thread is gone.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        net::Close(listen_);
    }

    uint16_t port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // After the exchange: the bytes the client sent.
    std::string Received() {
        // Joining first means request_ is read only after Serve has finished with it, including
        // the reply function.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return request_;
    }
    // The serving thread sets accepted_ while the test thread reads it, hence the atomic.
    bool Accepted() const { return accepted_; }

private:
    void Serve() {
        Sock fd = net::kNone;
        // Waits in 20 ms steps so stop_ is noticed within about 20 ms; a result of 1 is taken to
        // mean a connection is ready.
        while (!stop_ && listen_ != net::kNone) {
            if (serversocket::Wait(listen_, false, net::kNone, 20) == 1) {
                std::string peer;
                fd = serversocket::Accept(listen_, peer);
                break;
            }
        }
        // No connection: nothing is recorded and accepted_ stays false.
        if (fd == net::kNone) return;
        accepted_ = true;
        serversocket::SetReplyBuffers(fd, 0);
        // A client that stopped reading never holds the peer: under Wine a
        // send into a connection its client closed can wait without end.
        serversocket::SetTimeouts(fd, 5000, 0);
        ReadRequest(fd);
        // A reply that returns false keeps the connection open, draining what comes until the
        // client closes it or a receive fails. The tests that check the client ends on its own
        // rely on this.
        if (!reply_(fd)) {
            char buf[256];
            while (ReceiveSome(fd, buf, sizeof buf) > 0) {
            }
        }
        net::Close(fd);
    }

    void ReadRequest(Sock fd) {
        // The header is read one byte at a time, so no body byte is taken before the blank line is
        // found.
        char c;
        while (request_.find("\r\n\r\n") == std::string::npos && ReceiveSome(fd, &c, 1) == 1) request_ += c;
        size_t length = 0;
        // Only this exact spelling, with one blank after the colon, is found; it is how the client
        // writes the line in the expected texts.
        const size_t at = request_.find("Content-Length: ");
        // stoul reads the digits and stops at the "\r" that follows them.
        if (at != std::string::npos) length = std::stoul(request_.substr(at + 16));
        std::string body(length, '\0');
        size_t got = 0;
        // If the peer closes early the body stays short, and only the bytes received are kept.
        while (got < length) {
            const size_t n = ReceiveSome(fd, body.data() + got, length - got);
            if (n == 0) break;
            got += n;
        }
        request_ += body.substr(0, got);
    }

    Reply reply_;
    Sock listen_ = net::kNone;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> accepted_{false};
    std::string request_;
};

// Sends a fixed text and asks to close at once; a failed send is ignored.
TestServer::Reply Answer(const std::string& response) {
    return [response](Sock fd) {
        SendAll(fd, response);
        return true;
    };
}

// The lines every request carries after its request line, in this order, before Content-Length,
// Host and Content-Type.
const std::string kFixedLines =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, "
    "application/msword, application/vnd.ms-powerpoint, */*\r\n"
    "Accept-Language: en-us\r\n"
    "Accept-Encoding: gzip, deflate\r\n"
    "User-Agent: Mozilla/4.0\r\n";

TEST(Request, PostIsSentByteForByte) {
    TestServer server(Answer("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\nabc"));
    Request req;
    std::string data = "A=<root> <action var='search'/></root>", header, body;
    // 0 means the exchange succeeded.
    ASSERT_EQ(req.SendRequest(true, server.Url("/RA5VUVUZ/api/"), data, header, body), 0);
    // 38 is the length of the data: "A=<root>" is 8, " <action" brings it to 16, " var='search'"
    // to 29, "/>" to 31 and "</root>" to 38.
    const std::string expected = "POST /RA5VUVUZ/api/ HTTP/1.0\r\n" + kFixedLines +
                                 "Content-Length: 38\r\n"
                                 "Host: 127.0.0.1\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                 "\r\n"
                                 "A=<root> <action var='search'/></root>";
    EXPECT_EQ(server.Received(), expected);
    // On success, data is overwritten with the whole request text as it was sent.
    EXPECT_EQ(data, expected);
    // The header keeps everything up to and including the blank line; everything after it is the
    // body.
    EXPECT_EQ(header, "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n");
    EXPECT_EQ(body, "abc");
}

TEST(Request, GetAndEmptyPostSendNoBody) {
    struct Case {
        bool post;
        std::string data, path, expected;
    } cases[] = {
        {false, "not sent", "/x/?a=1 b'c",
         "GET /x/?a=1 b'c HTTP/1.0\r\n" + kFixedLines + "Host: 127.0.0.1\r\n\r\n"},
        {true, "", "/x",
         "POST /x HTTP/1.0\r\n" + kFixedLines +
             "Host: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"},
        {false, "", "", "GET / HTTP/1.0\r\n" + kFixedLines + "Host: 127.0.0.1\r\n\r\n"},
    };
    // A GET sends its path as given, blanks and quotes included, and sends no body whatever data
    // holds. An empty POST has no Content-Length but still has its Content-Type. An empty path
    // becomes "/".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TestServer server(Answer("HTTP/1.0 200 OK\r\n\r\n"));
        Request req;
        // body starts as "old" to show that success replaces it even with an empty reply body.
        std::string data = c.data, header, body = "old";
        ASSERT_EQ(req.SendRequest(c.post, server.Url(c.path), data, header, body), 0);
        EXPECT_EQ(server.Received(), c.expected);
        EXPECT_EQ(data, c.expected);
        EXPECT_EQ(header, "HTTP/1.0 200 OK\r\n\r\n");
        EXPECT_EQ(body, "");
    }
}

TEST(Request, HostLineCarriesTheUpperCaseHost) {
    TestServer server(Answer("HTTP/1.0 200 OK\r\n\r\n"));
    Request req;
    std::string data, header, body;
    ASSERT_EQ(req.SendRequest(false, "http://localhost:" + std::to_string(server.port()) + "/Mixed",
                              data, header, body),
              0);
    const std::string sent = server.Received();
    EXPECT_NE(sent.find("GET /Mixed HTTP/1.0\r\n"), std::string::npos);
    // The host is sent in capitals, while the path keeps its case.
    EXPECT_NE(sent.find("\r\nHost: LOCALHOST\r\n"), std::string::npos);
}

TEST(Request, ResponseHeaderEndsAtTheFirstEmptyLine) {
    struct Case {
        std::string response, header, body;
    } cases[] = {
        {"HTTP/1.0 200 OK\nServer: x\n\nbody\n\nmore", "HTTP/1.0 200 OK\nServer: x\n\n", "body\n\nmore"},
        {"HTTP/1.0 200 OK\r\n\r\n<a/>", "HTTP/1.0 200 OK\r\n\r\n", "<a/>"},
        {"HTTP/1.1 204 No Content\r\n\r\n", "HTTP/1.1 204 No Content\r\n\r\n", ""},
        {std::string("HTTP/1.0 200 OK\r\n\r\nab\0cd", 23), "HTTP/1.0 200 OK\r\n\r\n", "ab"},
    };
    // The header ends at the first empty line, whether lines end in LF or CRLF, so a later blank
    // line stays in the body. In the last case the body stops at the NUL byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        TestServer server(Answer(c.response));
        Request req;
        std::string data, header, body;
        ASSERT_EQ(req.SendRequest(false, server.Url(), data, header, body), 0);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(body, c.body);
    }
}

// A reply that dribbles in, short pieces included, arrives whole.
TEST(Request, BodyInSmallPiecesArrivesWhole) {
    // 2000 bytes running a to z over and over.
    std::string payload(2000, '\0');
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 26);
    TestServer server([&](Sock fd) {
        SendAll(fd, "HTTP/1.0 200 OK\r\n\r\n");
        size_t off = 0;
        // 1023 + 20 + 957 = 2000, so all of the payload is sent.
        for (size_t piece : {1023, 20, 957}) {
            // a pause so that each piece reaches the client on its own
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            SendAll(fd, payload.substr(off, piece));
            off += piece;
        }
        return true;
    });
    Request req;
    std::string data, header, body;
    ASSERT_EQ(req.SendRequest(false, server.Url(), data, header, body), 0);
    EXPECT_EQ(body, payload);
}

TEST(Request, ContentLengthEndsTheBodyWithoutWaiting) {
    TestServer server([](Sock fd) {
        // A lower-case header name with two blanks before the value is still read; the body stops
        // after 5 bytes, leaving "EXTRA" unread.
        SendAll(fd, "HTTP/1.0 200 OK\r\ncontent-length:  5\r\n\r\nhelloEXTRA");
        return false; // holds the connection open
    });
    Request req;
    // With a 20 s receive time-out, finishing within 10 s shows that Content-Length ended the
    // read, not a time-out or a close.
    req.receiveTimeoutMs = 20000;
    std::string data, header, body;
    const auto start = Clock::now();
    ASSERT_EQ(req.SendRequest(false, server.Url(), data, header, body), 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(body, "hello");
}

TEST(Request, AReplyLargerThanTheCapIsRefused) {
    for (bool announced : {true, false}) {
        SCOPED_TRACE(announced);
        // 1000 bytes more than the cap.
        const size_t total = Request::kMaxBody + 1000;
        TestServer server([&](Sock fd) {
            // With the header, the announced length is larger than any 64-bit count; without it,
            // only the bytes received are counted. Both must fail with the same message.
            SendAll(fd, announced ? "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n"
                                  : "HTTP/1.0 200 OK\r\n\r\n");
            // Sends 1 MiB at a time until the total is reached, and stops as soon as the client
            // stops taking bytes.
            const std::string chunk(1 << 20, 'x');
            for (size_t sent = 0; sent < total; sent += chunk.size())
                if (!SendAll(fd, chunk.substr(0, std::min(chunk.size(), total - sent)))) break;
            return true;
        });
        Request req;
        std::string data, header, body = "b";
        // Refused with 4, and body keeps its "b".
        EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 4);
        EXPECT_EQ(req.failure, "the reply is larger than " + std::to_string(Request::kMaxBody) + " bytes");
        EXPECT_EQ(body, "b");
    }
}

// Whatever stops a reply short of its end, the exchange fails, names what
// happened and leaves the caller's texts alone.
TEST(Request, IncompleteRepliesAreFailures) {
    struct Case {
        const char* name;
        TestServer::Reply reply;
        std::string failure;
        // The request went whole and no status said it was not run: the
        // server may have acted on it.
        bool mayHaveActed = true;
    } cases[] = {
        {"cut before its length", Answer("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc"),
         "reply cut at 3 of 10 bytes"},
        {"status 503", Answer("HTTP/1.0 503 Service Unavailable\r\nContent-Length: 3\r\n\r\nabc"),
         "HTTP 503 Service Unavailable", false},
        {"status 404 without a reason", Answer("HTTP/1.1 404\r\n\r\n"), "HTTP 404", false},
        // an interim or a redirection status is no reply either, body or not
        {"status 100", Answer("HTTP/1.1 100 Continue\r\n\r\n<root/>"), "HTTP 100 Continue", false},
        {"status 302", Answer("HTTP/1.0 302 Found\r\nLocation: /x\r\nContent-Length: 7\r\n\r\n<root/>"),
         "HTTP 302 Found", false},
        {"status 199", Answer("HTTP/1.0 199 Odd\r\n\r\n<root/>"), "HTTP 199 Odd", false},
        {"status 300", Answer("HTTP/1.0 300 Multiple Choices\r\n\r\n<root/>"), "HTTP 300 Multiple Choices", false},
        {"status 502 from a gateway", Answer("HTTP/1.0 502 Bad Gateway\r\n\r\n"), "HTTP 502 Bad Gateway"},
        {"not HTTP", Answer("SSH-2.0-OpenSSH\r\n\r\n"), "not an HTTP reply: SSH-2.0-OpenSSH"},
        {"closed at once", Answer(""), "connection closed before any reply"},
        {"closed in the header", Answer("HTTP/1.0 200 OK\r\nServ"),
         "connection closed in the reply's header after 21 bytes"},
        {"quiet in the body",
         [](Sock fd) {
             SendAll(fd, "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabcd");
             return false;
         },
         "no data for 300 ms, reply cut at 4 of 10 bytes"},
        {"quiet without a length",
         [](Sock fd) {
             SendAll(fd, "HTTP/1.0 200 OK\r\n\r\nabcd");
             return false;
         },
         "no data for 300 ms, reply cut at 4 bytes"},
    };
    // Each case gets its own server and client, with sentinel texts that must survive the failure.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server(c.reply);
        Request req;
        // A 300 ms wait per receive; this is the figure in the "no data for 300 ms" failures.
        req.receiveTimeoutMs = 300;
        std::string data = "d", header = "h", body = "b";
        EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 4);
        EXPECT_EQ(req.failure, c.failure);
        // MayHaveActed is false where a status such as 503, 404, 1xx or 3xx says the request was
        // not run. It stays true for cut replies, a 502 from a gateway, a non-HTTP answer and
        // connection failures.
        EXPECT_EQ(req.MayHaveActed(), c.mayHaveActed);
        EXPECT_EQ(data, "d");
        EXPECT_EQ(header, "h");
        EXPECT_EQ(body, "b");
    }
}

// A server that keeps every single wait short but never finishes is held to
// the exchange's deadline.
TEST(Request, TheDeadlineEndsADribblingReply) {
    // Lets the reply loop end early, so the server's join need not wait the full 100 × 50 ms = 5
    // s.
    std::atomic<bool> stop{false};
    TestServer server([&](Sock fd) {
        SendAll(fd, "HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n");
        for (int i = 0; i < 100 && !stop; ++i) {
            SendAll(fd, "x");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    });
    Request req;
    // A 600 ms deadline bounds the whole exchange, even though each byte arrives within 50 ms.
    req.deadlineMs = 600;
    std::string data, header, body;
    const auto start = Clock::now();
    EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 4);
    stop = true;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // Prefix and suffix are checked separately because the byte count between them depends on
    // timing.
    EXPECT_TRUE(req.failure.starts_with("timed out after 600 ms, reply cut at ")) << req.failure;
    EXPECT_TRUE(req.failure.ends_with(" of 1000 bytes")) << req.failure;
}

// Nor does a server that streams without end.
TEST(Request, TheDeadlineEndsAReplyThatNeverStops) {
    // stop ends the stream of 500 KiB-sized sends early once the client has given up.
    std::atomic<bool> stop{false};
    TestServer server([&](Sock fd) {
        SendAll(fd, "HTTP/1.0 200 OK\r\n\r\n");
        const std::string chunk(1024, 'x');
        for (int i = 0; i < 500 && !stop; ++i) {
            SendAll(fd, chunk);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    });
    Request req;
    // Each 1 KiB piece arrives within about 5 ms, so only the 400 ms deadline can end the read.
    req.deadlineMs = 400;
    std::string data, header, body;
    const auto start = Clock::now();
    EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 4);
    stop = true;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(req.failure.starts_with("timed out after 400 ms, reply cut at ")) << req.failure;
}

// A connection that always has the next bytes waiting never lets a single
// receive wait at all: only the deadline ends the exchange, long before the
// body's size cap would.
class AlwaysWaiting : public Connection {
public:
    // Every send is reported as done, and no socket is involved.
    bool Send(std::string_view, int, std::string&) override { return true; }
    // Waits 20 µs, then returns the header and after that a buffer full of 'x' as large as asked,
    // always as Got::Data.
    Got Receive(char* buf, size_t max, int, size_t& n, std::string&) override {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        // header_ counts the header bytes already handed out, so a small max splits the header
        // over several receives.
        if (header_ < kHeader.size()) {
            n = std::min(max, kHeader.size() - header_);
            std::memcpy(buf, kHeader.data() + header_, n);
            header_ += n;
        } else {
            // Once the header is out, every receive fills the whole buffer.
            n = max;
            std::memset(buf, 'x', n);
        }
        return Got::Data;
    }

private:
    static constexpr std::string_view kHeader = "HTTP/1.0 200 OK\r\n\r\n";
    size_t header_ = 0;
};

// Makes Exchange reachable, so a test can pass its own Connection and Deadline.
struct ExchangeProbe : Request {
    using Request::Exchange;
};

TEST(Request, TheDeadlineEndsAReplyThatIsAlwaysWaiting) {
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked);
        AlwaysWaiting conn;
        ExchangeProbe req;
        // The 50 ms here is the figure the failure text reports.
        const Deadline deadline(50);
        std::string data, header, body;
        const auto start = Clock::now();
        if (chunked) {
            // The same for a chunked reply: one chunk that never ends.
            struct ChunkedWaiting : AlwaysWaiting {
                // First hands out the chunked header and one chunk size line, then falls back to
                // the endless 'x' stream, so the announced chunk never ends within the deadline.
                Got Receive(char* buf, size_t max, int wait, size_t& n, std::string& cause) override {
                    if (sent_ < kStart.size()) {
                        n = std::min(max, kStart.size() - sent_);
                        std::memcpy(buf, kStart.data() + sent_, n);
                        sent_ += n;
                        return Got::Data;
                    }
                    return AlwaysWaiting::Receive(buf, max, wait, n, cause);
                }
                const std::string kStart = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3ffffff\r\n";
                size_t sent_ = 0;
            } chunkedConn;
            EXPECT_EQ(req.Exchange(chunkedConn, deadline, false, Request::SplitUrl("http://h/"), {}, {}, data, header,
                                   body),
                      4);
        } else {
            EXPECT_EQ(req.Exchange(conn, deadline, false, Request::SplitUrl("http://h/"), {}, {}, data, header, body),
                      4);
        }
        // Under 1 s although every receive returns data at once.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(req.failure.starts_with(chunked ? "timed out after 50 ms, chunked reply cut after "
                                                    : "timed out after 50 ms, reply cut at "))
            << req.failure;
    }
}

// Builds a reply with the chunked coding, any extra header lines, the blank line, then the chunk
// text as given.
std::string Chunked(const std::string& chunks, const std::string& headerLines = "") {
    return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n" + headerLines + "\r\n" + chunks;
}

// Chunked replies give the body without their coding; a coding that lies,
// breaks off or is unknown is a failed exchange, never data.
TEST(Request, ChunkedReplies) {
    // In the first case, "A" and "a" both give 10 bytes, e.g. ">0123456</". In the last case the
    // coding is identity, so the body is taken raw, chunk syntax and all. A Content-Length beside
    // a chunked coding is ignored.
    struct Good {
        const char* name;
        std::string reply;
        std::string body;
    } good[] = {
        {"sizes in hex, both cases", Chunked("5\r\n<root\r\nA\r\n>0123456</\r\na\r\nroot>hello\r\n0\r\n\r\n"),
         "<root>0123456</root>hello"},
        {"extensions and a trailer", Chunked("3;name=v\r\nabc\r\n2 ; x\r\nde\r\n0;last\r\nX-Sum: 1\r\n\r\n"),
         "abcde"},
        {"bare line feeds", Chunked("3\nabc\n0\n\n"), "abc"},
        {"a Content-Length beside it is not the length", Chunked("3\r\nabc\r\n0\r\n\r\n", "Content-Length: 100\r\n"),
         "abc"},
        {"the coding's name in capitals", "HTTP/1.1 200 OK\r\nTRANSFER-ENCODING:  Chunked \r\n\r\n2\r\nok\r\n0\r\n\r\n",
         "ok"},
        {"no coding: identity", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n3\r\nabc", "3\r\nabc"},
    };
    for (const Good& c : good) {
        SCOPED_TRACE(c.name);
        TestServer server(Answer(c.reply));
        Request req;
        req.receiveTimeoutMs = 300;
        std::string data, header, body;
        // 0, with the failure text printed if it is not.
        EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 0) << req.failure;
        EXPECT_EQ(body, c.body);
    }
    // A chunked reply is whole at its last chunk: a server that keeps the
    // connection open after it does not hold the exchange.
    {
        // The server keeps the connection open after the last chunk.
        TestServer server([](Sock fd) {
            SendAll(fd, Chunked("2\r\nok\r\n0\r\n\r\n"));
            return false;
        });
        Request req;
        req.receiveTimeoutMs = 2000;
        std::string data, header, body;
        const auto start = Clock::now();
        EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 0) << req.failure;
        // Finishing within 1500 ms, before the 2000 ms receive time-out, shows that the last chunk
        // ended the exchange.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_EQ(body, "ok");
    }

    // Byte counts in the failures include size lines: "a\r\nabc" is 6 bytes, "3\r\nabc\r\n" is 8,
    // and adding "0\r\nX: 1\r\n" makes 17. The 5000-digit size line is too long to be taken.
    struct Bad {
        const char* name;
        TestServer::Reply reply;
        std::string failure;
    } bad[] = {
        {"a size that is no number", Answer(Chunked("zz\r\nabc\r\n0\r\n\r\n")),
         "chunked reply: \"zz\" is not a chunk size"},
        {"an empty size line", Answer(Chunked("\r\nabc\r\n0\r\n\r\n")), "chunked reply: \"\" is not a chunk size"},
        {"a chunk longer than its size", Answer(Chunked("2\r\nabc\r\n0\r\n\r\n")),
         "chunked reply: the chunk of 2 bytes goes on past its size"},
        {"a size past the cap", Answer(Chunked("ffffffffffffffffff\r\nabc")),
         "chunked reply: the chunk size ffffffffffffffffff is larger than " + std::to_string(Request::kMaxBody) +
             " bytes"},
        {"cut inside a chunk", Answer(Chunked("a\r\nabc")),
         "chunked reply cut after 6 bytes in a chunk of 10 bytes, 3 of them received"},
        {"cut without the last chunk", Answer(Chunked("3\r\nabc\r\n")), "chunked reply cut after 8 bytes before the last chunk"},
        {"cut in the trailer", Answer(Chunked("3\r\nabc\r\n0\r\nX: 1\r\n")),
         "chunked reply cut after 17 bytes in the trailer after the last chunk"},
        {"a size line that never ends", Answer(Chunked(std::string(5000, '1'))),
         "chunked reply: a chunk size line does not end"},
        {"quiet in a chunk",
         [](Sock fd) {
             SendAll(fd, Chunked("a\r\nabc"));
             return false;
         },
         "no data for 300 ms, chunked reply cut after 6 bytes in a chunk of 10 bytes, 3 of them received"},
        {"a coding the client does not read",
         Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"),
         "the reply uses the transfer coding \"gzip, chunked\", which this client does not read"},
    };
    // Every bad reply fails with 4 and leaves body at "b".
    for (Bad& c : bad) {
        SCOPED_TRACE(c.name);
        TestServer server(c.reply);
        Request req;
        req.receiveTimeoutMs = 300;
        // Sentinel texts that a failed exchange must leave alone.
        std::string data = "d", header = "h", body = "b";
        EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 4);
        EXPECT_EQ(req.failure, c.failure);
        EXPECT_EQ(body, "b");
    }
}

// A server that answers nothing fails after one receive time-out.
TEST(Request, ASilentServerFailsAfterOneTimeOut) {
    TestServer server([](Sock) { return false; });
    Request req;
    req.receiveTimeoutMs = 200;
    std::string data = "x", header = "h", body = "b";
    const auto start = Clock::now();
    EXPECT_EQ(req.SendRequest(true, server.Url(), data, header, body), 4);
    // At least 190 ms, a little under the 200 ms time-out, to allow for clock granularity.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(190));
    EXPECT_EQ(req.failure, "no data for 200 ms before any reply");
    EXPECT_EQ(data, "x");
}

TEST(Request, FailuresLeaveTheTextsAlone) {
    // A port nobody listens on: taken, then released.
    uint16_t closedPort = 0;
    std::string cause;
    // Port 0 picks a free port, and closing the listener at once releases it, so the connect below
    // is refused.
    net::Close(serversocket::Listen(0, closedPort, cause));
    ASSERT_NE(closedPort, 0) << cause;

    // This server should see no connection: every case fails before reaching it, or goes to the
    // closed port.
    TestServer server([](Sock) { return true; });
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string url;
        int code;
        std::string failure;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", 4, "connection refused"},
        {"http:///x", 4, "no host in the address"},
        {"ftp://127.0.0.1:" + port + "/x", 1, "the address's scheme FTP is neither HTTP nor HTTPS"},
        {"127.0.0.1:" + port + "/x", 1, "the address's scheme 127.0.0.1 is neither HTTP nor HTTPS"},
        {"gopher://127.0.0.1:" + port + "/", 1, "the address's scheme GOPHER is neither HTTP nor HTTPS"},
    };
    // A bad scheme gives 1 and the other failures give 4. An address without "://" has the text
    // before its first ':' taken as the scheme, as the SplitUrl test shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Request req;
        std::string data = "d", header = "h", body = "b";
        EXPECT_EQ(req.SendRequest(true, c.url, data, header, body), c.code);
        EXPECT_EQ(req.failure, c.failure);
        EXPECT_EQ(data, "d");
        EXPECT_EQ(header, "h");
        EXPECT_EQ(body, "b");
    }
    // Ends the serving thread, so Accepted can then be read once it has stopped.
    server.Received();
    EXPECT_FALSE(server.Accepted());
}

// A listener whose queue is full drops further connection attempts
// silently, as a host behind a dropping firewall does.
TEST(Request, SilentlyDroppedConnectGivesUp) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows refuses a connection beyond a full listen queue rather than drop it";
#else
    // Plain POSIX sockets, because this test needs a listen queue it can fill.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Bound to port 0 on loopback; getsockname below reads back the port that was assigned.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    socklen_t len = sizeof sa;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
    // A backlog of 0, which the four non-blocking connects below fill.
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) { // never accepted: they fill the queue
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        // The connects are kept open so the queue stays full; they are closed at the end.
        fillers.push_back(c);
    }
    ::usleep(100000);

    Request req;
    // 300 ms, the figure the failure text reports.
    req.connectTimeoutMs = 300;
    std::string data = "d", header, body;
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(sa.sin_port)) + "/x";
    EXPECT_EQ(req.SendRequest(true, url, data, header, body), 4);
    EXPECT_EQ(req.failure, "no connection within 300 ms");
    EXPECT_EQ(data, "d");
    for (int c : fillers) ::close(c);
    ::close(listener);
#endif
}

// A resolver that never answers in time is held to the exchange's deadline.
TEST(Request, TheDeadlineCoversTheNameLookup) {
    // static so that the lambda can count its calls without capturing anything.
    static std::atomic<int> lookups{0};
    // Replaces the name lookup for this test; previous is put back at the end, so later tests use
    // the real lookup.
    const net::LookUpFunction previous = net::SetLookUpForTests(
        [](const std::string&, uint32_t&, std::string& cause) {
            ++lookups;
            // Sleeps 2 s, far past the 300 ms deadline; finishing within 1500 ms shows that the
            // wait was cut short.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            cause = "too late";
            return false;
        });
    Request req;
    req.deadlineMs = 300;
    std::string data = "d", header, body;
    const auto start = Clock::now();
    EXPECT_EQ(req.SendRequest(true, "http://slow.example/x", data, header, body), 4);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    // The wait is what was left of the 300 ms when the lookup began.
    EXPECT_TRUE(req.failure.starts_with("no answer from the name lookup of SLOW.EXAMPLE within ")) << req.failure;
    EXPECT_TRUE(req.failure.ends_with(" ms")) << req.failure;
    // Exactly one lookup: the name is not tried a second time.
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(data, "d");
    // An address in digits needs no lookup at all.
    TestServer server(Answer("HTTP/1.0 200 OK\r\n\r\nok"));
    // The same Request object works again after the failed exchange.
    EXPECT_EQ(req.SendRequest(false, server.Url(), data, header, body), 0) << req.failure;
    EXPECT_EQ(body, "ok");
    net::SetLookUpForTests(previous);
}

// Scheme and host come out in capitals, a missing scheme means HTTP, and the port defaults to 80.
// In "h:8080/x" the text before the ':' is taken as the scheme, leaving "8080" as the host.
TEST(Request, SplitUrl) {
    struct Case {
        std::string url, scheme, host;
        int port;
        std::string path;
    } cases[] = {
        {"http://h:8080/x/?a=1", "HTTP", "H", 8080, "/x/?a=1"},
        {"h/x", "HTTP", "H", 80, "/x"},
        {"h:8080/x", "H", "8080", 80, "/x"},
        {"Http://Srv-1.example.COM/RA5VUVUZ/api/", "HTTP", "SRV-1.EXAMPLE.COM", 80, "/RA5VUVUZ/api/"},
        {"http://h", "HTTP", "H", 80, ""},
        {"http:/h/x", "HTTP", "", 80, "/h/x"},       // one slash is not skipped
        {"http://h:/x", "HTTP", "H", 0, "/x"},       // no digits: port 0
        {"http://h:81:82/x", "HTTP", "H", 81, "/x"},
        {"http://h?q=A b", "HTTP", "H", 80, "?q=A b"},
        {"", "HTTP", "", 80, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Request::UrlParts parts = Request::SplitUrl(c.url);
        EXPECT_EQ(parts.scheme, c.scheme);
        EXPECT_EQ(parts.host, c.host);
        EXPECT_EQ(parts.port, c.port);
        EXPECT_EQ(parts.path, c.path);
    }
    // A scheme is cut to 19 characters and a host to 255.
    EXPECT_EQ(Request::SplitUrl(std::string(40, 'a') + "://x").scheme, std::string(19, 'A'));
    EXPECT_EQ(Request::SplitUrl("http://" + std::string(300, 'h')).host, std::string(255, 'H'));
    // A GET carries its whole request text in the path: nothing is cut.
    const std::string longPath = "/api/?A=<root>" + std::string(5000, 'x');
    EXPECT_EQ(Request::SplitUrl("http://h" + longPath).path, longPath);
}

// The host name is always filled in. A result of 0 comes with an IPv4 address in digits; otherwise
// the result is 1, with an error text and an empty address.
TEST(Request, HostInfo) {
    Request req;
    std::string host, address, error;
    const int rc = req.GetHostInfo(host, address, error);
    EXPECT_FALSE(host.empty());
    if (rc == 0) {
        EXPECT_TRUE(net::IsIPv4Literal(address)) << address;
    } else {
        EXPECT_EQ(rc, 1);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(address, "");
    }
}

} // namespace
