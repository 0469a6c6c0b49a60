#pragma once
// One connection on 127.0.0.1, plain or TLS (POSIX sockets or Winsock):
// records the request bytes as they are inside TLS and answers a fixed
// reply. A handshake the client breaks off leaves Received() empty.
#include "support/TestCertificates.h"

#include <cstdint>
#include <string>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

class TlsTestServer {
public:
    explicit TlsTestServer(const TestCertificates::Pair* tls);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    uint16_t Port() const { return port_; }
    // scheme://127.0.0.1:<port>/RA5VUVUZ/api/
    std::string Url(const std::string& scheme) const;
    // What came, once the connection is over.
    std::string Received();

private:
    void Serve();

    std::intptr_t listen_ = -1;
    uint16_t port_ = 0;
    SSL_CTX* ctx_ = nullptr;
    std::thread thread_;
    std::string received_;
};
