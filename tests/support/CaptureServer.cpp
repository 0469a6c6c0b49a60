/*
 * Runs a loopback HTTP listener on its own thread. The thread accepts one connection at a time,
 * reads a whole request (head plus a Content-Length body), records its raw text under the mutex
 * and answers with the body the current handler returns. The constructor binds a free port and
 * starts the thread; the destructor raises the wake signal so the thread's blocking wait returns,
 * joins it, then closes the listener. The static helpers pick parts out of a recorded request.
 */
#include "support/CaptureServer.h"

#include "webservice/ServerSocket.h"

#include <cstdlib>
#include <stdexcept>

namespace {

// Loops over partial sends; an error or a zero-byte send ends it quietly, so a client that went
// away leaves the reply short instead of throwing.
void SendAll(net::Handle fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        size_t n = 0;
        std::string cause;
        if (net::Send(fd, data.data() + sent, data.size() - sent, n, cause) != net::Status::Ok || n == 0) return;
        sent += n;
    }
}

// Content-Length of a request head, 0 without one.
size_t ContentLength(const std::string& head) {
    // Only these two exact spellings match, at their first place in the head; any other case gives
    // 0. strtoul skips the blank after the colon, so "Content-Length: 12" gives 12.
    for (const char* name : {"Content-Length:", "content-length:"}) {
        size_t at = head.find(name);
        if (at != std::string::npos) return std::strtoul(head.c_str() + at + std::string(name).size(), nullptr, 10);
    }
    return 0;
}

} // namespace

CaptureServer::CaptureServer() {
    std::string cause;
    // Port 0 lets the system choose; Listen writes the chosen port into port_, which Url and
    // port() report.
    listenFd_ = serversocket::Listen(0, port_, cause);
    if (listenFd_ == net::kNone) throw std::runtime_error("capture server: cannot listen: " + cause);
    wake_ = std::make_unique<serversocket::WakeSignal>();
    // The listener is closed here because a constructor that throws never reaches the destructor.
    if (!wake_->Open(cause)) {
        net::Close(listenFd_);
        throw std::runtime_error("capture server: " + cause);
    }
    // Until Reply or SetHandler is called, every request is answered with an empty body.
    handler_ = [](const std::string&) { return std::string(); };
    // The thread starts last, once the listener, wake signal and handler it uses are all set.
    thread_ = std::thread([this] { Loop(); });
}

CaptureServer::~CaptureServer() {
    // Raise makes Loop's wait return something other than 1, so the thread ends. The join comes
    // before the close so Loop never waits on a closed handle.
    wake_->Raise();
    thread_.join();
    net::Close(listenFd_);
}

std::string CaptureServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void CaptureServer::Reply(const std::string& body) {
    // The body is captured by value, so the caller's string may go away.
    SetHandler([body](const std::string&) { return body; });
}

void CaptureServer::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<std::string> CaptureServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy is returned, so the test can read it while the server thread goes on appending.
    return requests_;
}

size_t CaptureServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

std::string CaptureServer::LastRequest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.empty() ? std::string() : requests_.back();
}

void CaptureServer::Loop() {
    for (;;) {
        // The wait has no timeout (-1) and watches both the listener and the wake signal's read
        // side; only a result of 1 goes on to accept.
        if (serversocket::Wait(listenFd_, false, wake_->ReadSide(), -1) != 1) return;
        std::string peer;
        const net::Handle fd = serversocket::Accept(listenFd_, peer);
        // A failed accept is skipped and the loop waits again.
        if (fd == net::kNone) continue;
        // Connections are served one after another on this thread, so a slow client holds up the
        // next one.
        Serve(fd);
        net::Close(fd);
    }
}

void CaptureServer::Serve(net::Handle fd) {
    serversocket::SetTimeouts(fd, 0, 2000);
    std::string data;
    char buf[4096];
    size_t headEnd = std::string::npos;
    size_t want = 0;
    for (;;) {
        // Once the blank line is found, want is the head length plus the body length: a 100-byte
        // head (with its CRLF CRLF) and Content-Length 20 give 120.
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                headEnd += 4;
                want = headEnd + ContentLength(data.substr(0, headEnd));
            }
        }
        if (headEnd != std::string::npos && data.size() >= want) break;
        size_t n = 0;
        std::string cause;
        // Any receive that is not Ok stops reading, and the request is recorded as far as it came.
        if (net::Receive(fd, buf, sizeof buf, n, cause) != net::Status::Ok) break;
        data.append(buf, n);
    }
    Handler handler;
    {
        // The handler is copied under the lock and called outside it, so a handler may call
        // Requests() and a test may call SetHandler meanwhile without a deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(data);
        handler = handler_;
    }
    const std::string body = handler(data);
    // A page that says it is HTML is served as one (for a browser's tests).
    const char* type = body.rfind("<!DOCTYPE html>", 0) == 0 ? "text/html" : "text/xml";
    SendAll(fd, std::string("HTTP/1.0 200 OK\r\nContent-Type: ") + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n\r\n" + body);
    serversocket::ShutdownWrite(fd);
}

std::string CaptureServer::Body(const std::string& request) {
    size_t at = request.find("\r\n\r\n");
    // Everything after the first blank line; "" when the request has none.
    return at == std::string::npos ? std::string() : request.substr(at + 4);
}

// Without a CRLF, find gives npos and the whole request is returned.
std::string CaptureServer::RequestLine(const std::string& request) { return request.substr(0, request.find("\r\n")); }

std::string CaptureServer::Action(const std::string& request) { return Attribute(request, "action var"); }

// Only single-quoted values match, written name='...' or name ='...'. When there is no closing
// quote, the value runs to the end of the request. Action's "action var" finds var only when it
// follows "action " directly.
std::string CaptureServer::Attribute(const std::string& request, const std::string& name) {
    for (const std::string& form : {name + "='", name + " ='"}) {
        size_t at = request.find(form);
        if (at == std::string::npos) continue;
        at += form.size();
        return request.substr(at, request.find('\'', at) - at);
    }
    return {};
}
