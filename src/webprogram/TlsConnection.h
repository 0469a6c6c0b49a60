#pragma once
// A connection of the HTTP client that speaks TLS (1.2 or later) over the
// TCP connection it opened: the certificate must chain to a trusted CA (the
// system's store, SSL_CERT_FILE and SSL_CERT_DIR as OpenSSL reads them, and
// the CA file of the settings) and name the host that was asked for. There
// is no fallback to plain text.
#include "webprogram/Connection.h"

#include <string>

// Reads and parses the trusted CAs that every handshake adds, ahead of the
// first one (a program calls it on a thread of its own while it starts).
void PrepareTlsTrust();

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

// Until Handshake succeeds it reads and writes the plain connection.
class TlsConnection : public Connection {
public:
    TlsConnection() = default;
    ~TlsConnection() override;

    // The handshake on the connection Open made, within waitMs and the
    // deadline. False with cause set ("certificate has expired",
    // "hostname mismatch", ...); nothing of the request has been sent then.
    bool Handshake(const std::string& host, const std::string& caFile, int waitMs, const Deadline& deadline,
                   std::string& cause);

    bool Send(std::string_view piece, int waitMs, std::string& cause) override;
    Got Receive(char* buf, size_t max, int waitMs, size_t& n, std::string& cause) override;

private:
    // Waits for what OpenSSL asked for after a call that returned rc; false
    // when it was an error or the wait ran out (cause set).
    bool WaitForTls(int rc, int waitMs, std::string& cause);

    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
};
