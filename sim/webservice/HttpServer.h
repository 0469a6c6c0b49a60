#pragma once
// A small HTTP/1.0 server on loopback: one request per connection, answered
// and closed. An accept thread hands connections to a few workers; every read
// and write is bounded in time and size, so a slow or stuck client holds one
// worker for a limited time and never the whole service.
#include "webservice/HttpMessage.h"
#include "webservice/ServerSocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpServerLimits {
    int receiveTimeoutMs = 5000;   // quiet time allowed within a request
    int requestDeadlineMs = 15000; // whole request, however it dribbles in
    int sendTimeoutMs = 5000;      // a reader that stops reading
    int bodyQuietMs = 300;         // end of a body sent without Content-Length
    int lingerMs = 300;            // wait for the client's close after the reply
    size_t maxHead = 64 * 1024;
    size_t maxBody = 1024 * 1024;
    int workers = 4;
    size_t maxQueued = 64;         // connections waiting for a worker
    size_t maxPerPeer = 16;        // connections of one address, waiting or served
};

typedef struct ssl_ctx_st SSL_CTX;
class ServerStream;

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(HttpServerLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Serves HTTPS with this certificate (chain) and key instead of plain
    // HTTP; call before Start. False with error set when they cannot be used.
    bool UseTls(const std::string& certFile, const std::string& keyFile, std::string& error);
    bool Tls() const { return tls_ != nullptr; }

    // Listens on 127.0.0.1:port (0 picks a free port) and starts serving.
    bool Start(uint16_t port, Handler handler, std::string& error);
    // The port actually bound.
    uint16_t Port() const { return port_; }
    // Stops accepting, lets the workers finish what they hold, and joins them.
    void Stop();

private:
    void AcceptLoop();
    void WorkerLoop();
    void Serve(net::Handle fd, const std::string& peer);
    using SteadyClock = std::chrono::steady_clock;
    // Reads one request by the deadline; 0 when complete, otherwise the HTTP
    // status to answer.
    int ReadRequest(ServerStream& s, HttpRequest& req, SteadyClock::time_point deadline);
    // A connection of peer has ended.
    void Release(const std::string& peer);
    void SendResponse(ServerStream& s, const HttpResponse& resp);
    // Sleeps, waking early when the server stops; false when it stopped.
    bool Pause(int ms);

    HttpServerLimits limits_;
    SSL_CTX* tls_ = nullptr;
    Handler handler_;
    net::Handle listenFd_ = net::kNone;
    serversocket::WakeSignal wake_;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable queueCv_;
    std::condition_variable stopCv_;
    std::deque<std::pair<net::Handle, std::string>> queue_;
    std::map<std::string, size_t> perPeer_; // connections queued or served, by address
};
