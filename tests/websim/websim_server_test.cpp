// The HTTP server on loopback, driven with raw sockets: how it reads requests,
// how it copes with clients that stall or send too much, and how it delivers.
#include "SocketClient.h"

#include "support/TestCertificates.h"
#include "webprogram/Request.h"
#include "webservice/HttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace sockettest;

namespace {

class HttpServerTest : public ::testing::Test {
protected:
    void Start(HttpServerLimits limits = Limits()) {
        server = std::make_unique<HttpServer>(limits);
        std::string error;
        ASSERT_TRUE(server->Start(0, [this](const HttpRequest& r) { return Answer(r); }, error)) << error;
        ASSERT_NE(server->Port(), 0);
    }

    static HttpServerLimits Limits() {
        HttpServerLimits l;
        l.receiveTimeoutMs = 300;
        l.requestDeadlineMs = 2000;
        l.bodyQuietMs = 100;
        l.maxHead = 2048;
        l.maxBody = 4096;
        l.workers = 2;
        l.lingerMs = 100;
        return l;
    }

    HttpResponse Answer(const HttpRequest& r) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(r);
        }
        HttpResponse resp;
        resp.body = reply.empty() ? "<root>" + r.method + " " + r.target + " [" + r.body + "]</root>" : reply;
        resp.delivery = delivery;
        return resp;
    }

    std::mutex mutex;
    std::vector<HttpRequest> seen;
    std::string reply;
    Delivery delivery;
    std::unique_ptr<HttpServer> server;
};

TEST_F(HttpServerTest, ReadsTheClientsRequestPieceByPiece) {
    Start();
    Socket fd = Connect(server->Port());
    ASSERT_GE(fd, 0);
    // The client sends every piece with a send of its own.
    const char* pieces[] = {"POST ", "/RA5VUVUZ/api/", " HTTP/1.0\r\n", "Accept: */*\r\n", "Content-Length: 10\r\n",
                            "Host: ", "127.0.0.1", "\r\n", "Content-Type: application/x-www-form-urlencoded\r\n",
                            "\r\n", "A=<r", "oot/>x"};
    for (const char* p : pieces) {
        Send(fd, p);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::string response = ReadAll(fd);
    Close(fd);
    EXPECT_EQ(response.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << response;
    EXPECT_NE(response.find("Content-Type: text/xml; charset=utf-8\r\n"), std::string::npos);
    EXPECT_EQ(BodyOf(response), "<root>POST /RA5VUVUZ/api/ [A=<root/>x]</root>");
    EXPECT_NE(response.find("Content-Length: " + std::to_string(BodyOf(response).size()) + "\r\n"), std::string::npos);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("HOST"), "127.0.0.1");
    EXPECT_EQ(seen[0].peer, "127.0.0.1");
}

TEST_F(HttpServerTest, RequestForms) {
    Start();
    struct Case {
        const char* what;
        std::string request;
        std::string body; // what the handler saw
    } cases[] = {
        {"GET with blanks in the address", "GET /a/?A=<root> <x var='1'/> </root> HTTP/1.0\r\n\r\n",
         "<root>GET /a/?A=<root> <x var='1'/> </root> []</root>"},
        {"bare line feeds", "POST /p HTTP/1.0\nContent-Length: 3\n\nabc", "<root>POST /p [abc]</root>"},
        {"body beyond Content-Length ignored", "POST /p HTTP/1.0\r\nContent-Length: 2\r\n\r\nabcdef",
         "<root>POST /p [ab]</root>"},
        {"empty POST without Content-Length", "POST /p HTTP/1.0\r\nContent-Type: x\r\n\r\n", "<root>POST /p []</root>"},
    };
    for (const Case& c : cases) EXPECT_EQ(BodyOf(Exchange(server->Port(), c.request)), c.body) << c.what;

    // A body without a length runs to the client's close.
    Socket fd = Connect(server->Port());
    Send(fd, "POST /p HTTP/1.0\r\n\r\nfirst ");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Send(fd, "second");
    ShutdownWrite(fd);
    EXPECT_EQ(BodyOf(ReadAll(fd)), "<root>POST /p [first second]</root>");
    Close(fd);
}

TEST_F(HttpServerTest, BadOversizedAndStalledRequestsAreAnsweredWithoutTheHandler) {
    Start();
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"no target", "GET\r\n\r\n", "400"},
        {"header without colon", "GET / HTTP/1.0\r\nBroken\r\n\r\n", "400"},
        {"bad length", "POST / HTTP/1.0\r\nContent-Length: 1x\r\n\r\n", "400"},
        {"head too large", "GET /" + std::string(3000, 'a') + " HTTP/1.0\r\n\r\n", "431"},
        {"body too large", "POST / HTTP/1.0\r\nContent-Length: 5000\r\n\r\n", "413"},
        {"body shorter than announced", "POST / HTTP/1.0\r\nContent-Length: 50\r\n\r\nabc", "408"},
        {"head never ends", "GET / HTTP/1.0\r\nHost: x\r\n", "408"},
    };
    for (const Case& c : cases) {
        std::string response = Exchange(server->Port(), c.request);
        EXPECT_EQ(response.substr(0, 12), std::string("HTTP/1.0 ") + c.status) << c.what << ": " << response;
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(HttpServerTest, AStalledClientDoesNotHoldUpOthers) {
    HttpServerLimits l = Limits();
    l.workers = 1;
    l.receiveTimeoutMs = 400;
    Start(l);
    Socket stalled = Connect(server->Port());
    Send(stalled, "GET / HTTP/1.0\r\n"); // and nothing more
    // The only worker waits for the stalled client until its time-out, then
    // serves the next one.
    std::string response = Exchange(server->Port(), "GET /next HTTP/1.0\r\n\r\n");
    EXPECT_EQ(BodyOf(response), "<root>GET /next []</root>");
    EXPECT_EQ(ReadAll(stalled).substr(0, 12), "HTTP/1.0 408");
    Close(stalled);
}

// The program's own client gets the same answer over https as over http: the
// request read whole through TLS, the reply sent whole and closed cleanly.
TEST_F(HttpServerTest, ServesTheProgramsClientOverPlainAndTls) {
    TestCertificates certs;
    const TestCertificates::Pair pair = certs.Good();
    // The client checks the chain between its handshake messages: on its
    // first connection (the system's store loaded) that takes longer than
    // the short quiet time of the other tests.
    HttpServerLimits limits = Limits();
    limits.receiveTimeoutMs = HttpServerLimits{}.receiveTimeoutMs;
    for (bool tls : {false, true}) {
        server = std::make_unique<HttpServer>(limits);
        std::string error;
        if (tls) {
            ASSERT_TRUE(server->UseTls(pair.cert, pair.key, error)) << error;
        }
        ASSERT_TRUE(server->Start(0, [this](const HttpRequest& r) { return Answer(r); }, error)) << error;
        Request req;
        req.caFile = certs.caFile();
        std::string data = "A=<root> <action var='search'/></root>", header, body;
        const std::string url =
            std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(server->Port()) + "/RA5VUVUZ/api/";
        ASSERT_EQ(req.SendRequest(true, url, data, header, body), 0) << url << ": " << req.failure;
        EXPECT_EQ(body, "<root>POST /RA5VUVUZ/api/ [A=<root> <action var='search'/></root>]</root>") << url;
        EXPECT_EQ(header.rfind("HTTP/1.0 200 OK", 0), 0u) << header;
    }
}

// A TLS client that dribbles its handshake a byte at a time (each byte within
// the quiet time) is dropped at the request's deadline, so two of them cannot
// hold a two-worker service for longer.
TEST_F(HttpServerTest, SlowTlsHandshakesEndAtTheRequestDeadline) {
    TestCertificates certs;
    const TestCertificates::Pair pair = certs.Good();
    HttpServerLimits l = Limits();
    l.receiveTimeoutMs = 500;
    l.requestDeadlineMs = 1000;
    server = std::make_unique<HttpServer>(l);
    std::string error;
    ASSERT_TRUE(server->UseTls(pair.cert, pair.key, error)) << error;
    ASSERT_TRUE(server->Start(0, [this](const HttpRequest& r) { return Answer(r); }, error)) << error;

    // Seconds until the server closed the connection, or the whole dribble.
    auto dribble = [port = server->Port()]() -> double {
        const auto t0 = std::chrono::steady_clock::now();
        Socket fd = Connect(port);
        if (fd < 0) return 0;
        // A handshake record that announces 16 KiB and never gets there.
        Send(fd, std::string("\x16\x03\x01\x40\x00", 5));
        for (int i = 0; i < 80; ++i) {
            bool closed = false;
            ReceiveSome(fd, 100, &closed);
            if (closed || Send(fd, "\x01") != 1) break;
        }
        Close(fd);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    double held[2] = {};
    std::thread a([&] { held[0] = dribble(); });
    std::thread b([&] { held[1] = dribble(); });
    a.join();
    b.join();
    for (double h : held) {
        EXPECT_GE(h, 0.9);
        EXPECT_LT(h, 5.0); // the dribble itself goes on for 8 s
    }
}

// One address holds at most its share of connections, waiting or served; a
// connection beyond it is closed unanswered, and a freed place is taken again.
TEST_F(HttpServerTest, OneAddressGetsAtMostItsShareOfConnections) {
    HttpServerLimits l = Limits();
    l.workers = 1;
    l.maxPerPeer = 2;
    Start(l);
    Socket held[2];
    for (Socket& fd : held) {
        fd = Connect(server->Port());
        Send(fd, "GET / HTTP/1.0\r\n"); // and nothing more
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Exchange(server->Port(), "GET /third HTTP/1.0\r\n\r\n"), "");
    for (Socket fd : held) {
        EXPECT_EQ(ReadAll(fd).substr(0, 12), "HTTP/1.0 408");
        Close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the worker's linger
    EXPECT_EQ(BodyOf(Exchange(server->Port(), "GET /again HTTP/1.0\r\n\r\n")), "<root>GET /again []</root>");
}

TEST_F(HttpServerTest, DeliveryCanBeCutOrDribbled) {
    Start();
    reply = std::string(200, 'x');
    const std::string full = "HTTP/1.0 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: 200\r\n"
                             "Connection: close\r\n\r\n" + reply;
    delivery.cutAfter = 30;
    EXPECT_EQ(Exchange(server->Port(), "GET / HTTP/1.0\r\n\r\n"), full.substr(0, 30));

    delivery = Delivery{};
    delivery.dribbleBytes = 7;
    delivery.dribblePauseMs = 5;
    Socket fd = Connect(server->Port());
    Send(fd, "GET / HTTP/1.0\r\n\r\n");
    std::vector<size_t> pieces;
    EXPECT_EQ(ReadAll(fd, 3000, &pieces), full);
    Close(fd);
    // Sent whole it would arrive in one or two receives; a busy reader may
    // merge a few pieces, never most of them.
    EXPECT_GT(pieces.size(), 5u);

    delivery = Delivery{};
    delivery.delayMs = 150;
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(Exchange(server->Port(), "GET / HTTP/1.0\r\n\r\n"), full);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(150));
}

TEST_F(HttpServerTest, StopEndsAWaitingClientAndFreesThePort) {
    Start();
    uint16_t port = server->Port();
    Socket idle = Connect(port);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server->Stop();
    Close(idle);
    EXPECT_LT(Connect(port), 0);
    // The same port can be taken again at once.
    HttpServer again(Limits());
    std::string error;
    EXPECT_TRUE(again.Start(port, [](const HttpRequest&) { return HttpResponse{}; }, error)) << error;
}

TEST(HttpServerPort, BusyPortIsReported) {
    HttpServer first, second;
    std::string error;
    ASSERT_TRUE(first.Start(0, [](const HttpRequest&) { return HttpResponse{}; }, error));
    EXPECT_FALSE(second.Start(first.Port(), [](const HttpRequest&) { return HttpResponse{}; }, error));
    EXPECT_NE(error.find("127.0.0.1"), std::string::npos);
}

} // namespace
