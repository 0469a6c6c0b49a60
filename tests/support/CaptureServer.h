#pragma once
// A loopback HTTP server for tests of the web client: it records every raw
// request it receives and answers each with the reply its handler gives,
// then closes the connection (HTTP/1.0, one request per connection).
#include "platform/Socket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace serversocket {
class WakeSignal;
}

class CaptureServer {
public:
    // The handler gets the raw request and returns the reply body; it runs
    // on the server's thread.
    using Handler = std::function<std::string(const std::string& request)>;

    CaptureServer();
    ~CaptureServer();
    CaptureServer(const CaptureServer&) = delete;
    CaptureServer& operator=(const CaptureServer&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string Url(const std::string& path = "/api/") const;

    // Every request gets this reply body (status 200, text/xml; text/html
    // for a body that begins "<!DOCTYPE html>").
    void Reply(const std::string& body);
    void SetHandler(Handler handler);

    std::vector<std::string> Requests() const;
    size_t RequestCount() const;
    // The raw text of the last request ("" before the first).
    std::string LastRequest() const;

    // Parts of a raw request.
    static std::string Body(const std::string& request);
    static std::string RequestLine(const std::string& request);
    // The value of "var" of the request's action element ("" without one).
    static std::string Action(const std::string& request);
    // The value of attribute name='...' in the request ("" without one).
    static std::string Attribute(const std::string& request, const std::string& name);

private:
    void Loop();
    void Serve(net::Handle fd);

    net::Handle listenFd_ = net::kNone;
    std::unique_ptr<serversocket::WakeSignal> wake_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
