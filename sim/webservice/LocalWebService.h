#pragma once
// The engine and the HTTP server together: the whole local web service in one
// object, as the program runs it and as in-process tests and benchmarks start it.
#include "webservice/HttpServer.h"
#include "webservice/WebService.h"

#include <cstdint>
#include <string>

class LocalWebService {
public:
    explicit LocalWebService(HttpServerLimits limits = {}) : server_(limits) {}
    ~LocalWebService() { Stop(); }

    // Serves HTTPS with this certificate and key; call before Start.
    bool UseTls(const std::string& certFile, const std::string& keyFile, std::string& error) {
        return server_.UseTls(certFile, keyFile, error);
    }

    // Opens the store and serves it on 127.0.0.1:port (0: a free port).
    // options.baseAddress is replaced by the address actually served.
    bool Start(WebServiceOptions options, uint16_t port, std::string& error);
    void Stop() { server_.Stop(); }

    uint16_t Port() const { return server_.Port(); }
    // "http://127.0.0.1:<port>", or https:// when it serves TLS
    std::string BaseAddress() const {
        return std::string(server_.Tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port());
    }
    // The API address the downloader's settings name.
    std::string ApiAddress() const { return BaseAddress() + kApiPath; }

    WebService& Engine() { return engine_; }

private:
    WebService engine_;
    HttpServer server_;
};
