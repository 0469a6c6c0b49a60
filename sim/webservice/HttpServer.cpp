#include "webservice/HttpServer.h"

#include "platform/Socket.h"

#include <chrono>
#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

int MsUntil(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

using serversocket::Wait;

} // namespace

// One accepted connection, plain or TLS: the reads and writes of a request
// and its reply go through here.
class ServerStream {
public:
    // wakeFd becomes readable when the server stops, and stays so.
    ServerStream(net::Handle fd, net::Handle wakeFd) : fd_(fd), wakeFd_(wakeFd) {}
    ~ServerStream() {
        if (ssl_) SSL_free(ssl_);
    }

    // The TLS handshake; false when the client did not complete it by the
    // deadline, or fell quiet for quietMs. The socket is non-blocking
    // meanwhile, so a client that dribbles its handshake a byte at a time
    // cannot keep a worker beyond the request's deadline.
    bool Accept(SSL_CTX* ctx, SteadyClock::time_point deadline, int quietMs) {
        SigpipeGuard quiet; // TLS writes through the socket without MSG_NOSIGNAL
        ssl_ = SSL_new(ctx);
        // OpenSSL keeps a socket in an int, a Winsock one too.
        if (!ssl_ || SSL_set_fd(ssl_, static_cast<int>(fd_)) != 1) return false;
        serversocket::SetBlocking(fd_, false);
        bool ok = false;
        for (;;) {
            const int r = SSL_accept(ssl_);
            if (r == 1) {
                ok = true;
                break;
            }
            const int err = SSL_get_error(ssl_, r);
            if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) break;
            const int wait = std::min(quietMs, MsUntil(deadline));
            if (wait <= 0 || Wait(fd_, err == SSL_ERROR_WANT_WRITE, wakeFd_, wait) != 1) break;
        }
        ERR_clear_error();
        serversocket::SetBlocking(fd_, true);
        return ok;
    }

    // 1 readable (or bytes already decrypted), 0 timed out, -1 error or stop.
    int WaitReadable(int timeoutMs) {
        if (ssl_ && SSL_pending(ssl_) > 0) return 1;
        return Wait(fd_, false, wakeFd_, timeoutMs);
    }

    // As recv: bytes, 0 at the close, -1 on error.
    long Receive(char* buf, size_t size) {
        size_t n = 0;
        if (!ssl_) {
            std::string cause;
            switch (net::Receive(fd_, buf, size, n, cause)) {
            case net::Status::Ok: return static_cast<long>(n);
            case net::Status::Closed: return 0;
            default: return -1; // an error, or the receive time-out
            }
        }
        if (SSL_read_ex(ssl_, buf, size, &n) == 1) return static_cast<long>(n);
        const int err = SSL_get_error(ssl_, 0);
        ERR_clear_error();
        return err == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }

    bool SendAll(const char* data, size_t size) {
        SigpipeGuard quiet;
        while (size > 0) {
            size_t n = 0;
            bool sent;
            if (ssl_) {
                sent = SSL_write_ex(ssl_, data, size, &n) == 1;
                ERR_clear_error();
            } else {
                std::string cause;
                sent = net::Send(fd_, data, size, n, cause) == net::Status::Ok;
            }
            if (!sent || n == 0) return false; // error or send time-out
            data += n;
            size -= n;
        }
        return true;
    }

    // Tells the client the reply is complete.
    void Finish() {
        SigpipeGuard quiet;
        if (ssl_) SSL_shutdown(ssl_);
        serversocket::ShutdownWrite(fd_);
    }

private:
    net::Handle fd_;
    net::Handle wakeFd_;
    SSL* ssl_ = nullptr;
};

HttpServer::HttpServer(HttpServerLimits limits) : limits_(limits) {}

HttpServer::~HttpServer() {
    Stop();
    if (tls_) SSL_CTX_free(tls_);
}

bool HttpServer::UseTls(const std::string& certFile, const std::string& keyFile, std::string& error) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) {
        error = "TLS cannot start";
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1) {
        error = "cannot use the certificate " + certFile;
    } else if (SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        error = "cannot use the key " + keyFile;
    } else if (SSL_CTX_check_private_key(ctx) != 1) {
        error = "the key " + keyFile + " does not belong to the certificate " + certFile;
    } else {
        if (tls_) SSL_CTX_free(tls_);
        tls_ = ctx;
        return true;
    }
    ERR_clear_error();
    SSL_CTX_free(ctx);
    return false;
}

bool HttpServer::Start(uint16_t port, Handler handler, std::string& error) {
    handler_ = std::move(handler);
    std::string cause;
    listenFd_ = serversocket::Listen(port, port_, cause);
    if (listenFd_ == net::kNone) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + cause;
        return false;
    }
    if (!wake_.Open(cause)) {
        error = "cannot serve on 127.0.0.1:" + std::to_string(port_) + ": " + cause;
        net::Close(listenFd_);
        listenFd_ = net::kNone;
        return false;
    }
    stopping_ = false;
    for (int i = 0; i < (limits_.workers > 0 ? limits_.workers : 1); ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void HttpServer::Stop() {
    if (listenFd_ == net::kNone && workers_.empty()) return;
    stopping_ = true;
    wake_.Raise();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queueCv_.notify_all();
        stopCv_.notify_all();
    }
    if (acceptThread_.joinable()) acceptThread_.join();
    for (auto& w : workers_) w.join();
    workers_.clear();
    for (auto& q : queue_) net::Close(q.first);
    queue_.clear();
    perPeer_.clear();
    net::Close(listenFd_);
    listenFd_ = net::kNone;
    wake_.Close();
}

void HttpServer::AcceptLoop() {
    while (!stopping_) {
        if (Wait(listenFd_, false, wake_.ReadSide(), -1) != 1 || stopping_) break;
        std::string text;
        const net::Handle fd = serversocket::Accept(listenFd_, text);
        if (fd == net::kNone) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // Overloaded, or one peer holding its share already: refuse rather
        // than queue without end or let one client take every worker.
        size_t& held = perPeer_[text];
        if (queue_.size() >= limits_.maxQueued || held >= limits_.maxPerPeer) {
            if (held == 0) perPeer_.erase(text);
            net::Close(fd);
            continue;
        }
        ++held;
        queue_.emplace_back(fd, text);
        queueCv_.notify_one();
    }
}

void HttpServer::WorkerLoop() {
    for (;;) {
        std::pair<net::Handle, std::string> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            queueCv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Serve(job.first, job.second);
        net::Close(job.first);
        Release(job.second);
    }
}

void HttpServer::Release(const std::string& peer) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = perPeer_.find(peer);
    if (it != perPeer_.end() && --it->second == 0) perPeer_.erase(it);
}

bool HttpServer::Pause(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void HttpServer::Serve(net::Handle fd, const std::string& peer) {
    // A large send buffer lets a whole reply leave in one piece, which the
    // client's reader (it stops at a short piece) depends on.
    serversocket::SetReplyBuffers(fd, 1024 * 1024);

    // The request's deadline runs from the accept: the TLS handshake and the
    // request together get no more.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(limits_.requestDeadlineMs);
    // TLS: every read is bounded in time, so a record that stalls cannot
    // hold the worker.
    serversocket::SetTimeouts(fd, limits_.sendTimeoutMs, tls_ ? limits_.receiveTimeoutMs : 0);
    ServerStream stream(fd, wake_.ReadSide());
    // A client that refused our certificate, spoke plain HTTP or was too slow.
    if (tls_ && !stream.Accept(tls_, deadline, limits_.receiveTimeoutMs)) return;

    HttpRequest req;
    req.peer = peer;
    int status = ReadRequest(stream, req, deadline);
    HttpResponse resp;
    if (status != 0) {
        resp = ErrorResponse(status);
    } else {
        try {
            resp = handler_(req);
        } catch (...) {
            resp = ErrorResponse(500);
        }
    }
    if (resp.delivery.reset) {
        serversocket::ResetOnClose(fd);
        return;
    }
    SendResponse(stream, resp);

    // Close gracefully: tell the client we are done and wait briefly for its
    // close, so unread request bytes never turn the close into a reset that
    // could destroy the reply in flight.
    stream.Finish();
    const auto lingerEnd = SteadyClock::now() + std::chrono::milliseconds(limits_.lingerMs);
    char sink[4096];
    while (Wait(fd, false, wake_.ReadSide(), MsUntil(lingerEnd)) == 1) {
        size_t n = 0;
        std::string cause;
        if (net::Receive(fd, sink, sizeof sink, n, cause) != net::Status::Ok) break;
    }
}

int HttpServer::ReadRequest(ServerStream& s, HttpRequest& req, SteadyClock::time_point deadline) {
    std::string data;
    size_t headEnd = std::string::npos;
    char buf[8192];
    // The head: the client sends it in many small pieces.
    while (headEnd == std::string::npos) {
        int wait = std::min(limits_.receiveTimeoutMs, MsUntil(deadline));
        if (s.WaitReadable(wait) != 1) return 408;
        long n = s.Receive(buf, sizeof buf);
        if (n <= 0) return 400; // closed before the head was complete
        data.append(buf, static_cast<size_t>(n));
        headEnd = FindHeadEnd(data);
        if (headEnd == std::string::npos && data.size() > limits_.maxHead) return 431;
    }
    if (headEnd > limits_.maxHead) return 431;
    if (!ParseRequestHead(data.substr(0, headEnd), req)) return 400;
    std::string body = data.substr(headEnd);

    long announced = AnnouncedBodyLength(req);
    if (announced == -2) return 400;
    if (announced >= 0) {
        if (static_cast<size_t>(announced) > limits_.maxBody) return 413;
        while (body.size() < static_cast<size_t>(announced)) {
            int wait = std::min(limits_.receiveTimeoutMs, MsUntil(deadline));
            if (s.WaitReadable(wait) != 1) return 408;
            long n = s.Receive(buf, sizeof buf);
            if (n <= 0) return 400;
            body.append(buf, static_cast<size_t>(n));
        }
        body.resize(static_cast<size_t>(announced));
    } else if (req.method == "POST") {
        // No length given: the body runs until the client closes its side or
        // falls quiet (a client that waits for the reply without closing).
        for (;;) {
            int wait = std::min(limits_.bodyQuietMs, MsUntil(deadline));
            if (wait <= 0 || s.WaitReadable(wait) != 1) break;
            long n = s.Receive(buf, sizeof buf);
            if (n <= 0) break;
            body.append(buf, static_cast<size_t>(n));
            if (body.size() > limits_.maxBody) return 413;
        }
    } else {
        body.clear();
    }
    req.body = std::move(body);
    return 0;
}

void HttpServer::SendResponse(ServerStream& s, const HttpResponse& resp) {
    const Delivery& d = resp.delivery;
    if (d.delayMs > 0 && !Pause(d.delayMs)) return;
    std::string wire = FormatResponse(resp);
    if (d.cutAfter >= 0 && static_cast<size_t>(d.cutAfter) < wire.size())
        wire.resize(static_cast<size_t>(d.cutAfter));
    if (d.dribbleBytes <= 0) {
        s.SendAll(wire.data(), wire.size());
        return;
    }
    for (size_t off = 0; off < wire.size(); off += static_cast<size_t>(d.dribbleBytes)) {
        if (off > 0 && d.dribblePauseMs > 0 && !Pause(d.dribblePauseMs)) return;
        size_t n = std::min(wire.size() - off, static_cast<size_t>(d.dribbleBytes));
        if (!s.SendAll(wire.data() + off, n)) return;
    }
}
