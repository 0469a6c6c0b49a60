/*
 * Serves exactly one connection on a free loopback port, on a thread the constructor starts. The
 * thread accepts, completes a TLS handshake when a certificate pair was given, reads until the
 * request head and its Content-Length body are in, keeps the decrypted bytes in received_, and
 * sends a fixed 200 reply. Received and the destructor both join that thread, so received_ is read
 * only after the connection is over. Because the thread blocks in accept, a test must connect
 * before calling either.
 */
#include "support/TlsTestServer.h"

#include <openssl/ssl.h>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstdlib>

namespace {

#ifdef _WIN32
using Sock = SOCKET;
constexpr int kNoSignal = 0;
void CloseSocket(Sock s) { ::closesocket(s); }
void StartSockets() {
    // A function-local static runs WSAStartup once per process.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
#else
using Sock = int;
// MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE.
constexpr int kNoSignal = MSG_NOSIGNAL;
void CloseSocket(Sock s) { ::close(s); }
void StartSockets() {}
#endif

} // namespace

TlsTestServer::TlsTestServer(const TestCertificates::Pair* tls) {
    StartSockets();
    const Sock s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // The port is left at 0 so the system picks one, and getsockname reads it back below.
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(s, 4);
    socklen_t len = sizeof sa;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len);
    // The socket is kept as an intptr_t so the header needs no socket types.
    listen_ = static_cast<std::intptr_t>(s);
    port_ = ntohs(sa.sin_port);
    // Without a pair no context is made, and Serve speaks plain TCP.
    if (tls) {
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(ctx_, tls->cert.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(ctx_, tls->key.c_str(), SSL_FILETYPE_PEM);
    }
    thread_ = std::thread([this] { Serve(); });
}

TlsTestServer::~TlsTestServer() {
    if (thread_.joinable()) thread_.join();
    CloseSocket(static_cast<Sock>(listen_));
    if (ctx_) SSL_CTX_free(ctx_);
}

std::string TlsTestServer::Url(const std::string& scheme) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + "/RA5VUVUZ/api/";
}

std::string TlsTestServer::Received() {
    if (thread_.joinable()) thread_.join();
    return received_;
}

void TlsTestServer::Serve() {
    const Sock fd = ::accept(static_cast<Sock>(listen_), nullptr, nullptr);
#ifdef _WIN32
    if (fd == INVALID_SOCKET) return;
    DWORD wait = 3000;
#else
    if (fd < 0) return;
    // A 3-second receive timeout makes a stalled client end the read loop, so the join in Received
    // or the destructor cannot wait forever.
    timeval wait{3, 0};
#endif
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
    SSL* ssl = nullptr;
    if (ctx_) {
        ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, static_cast<int>(fd));
        // A failed handshake returns with nothing recorded and no reply, which is how Received()
        // comes back empty.
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            CloseSocket(fd);
            return;
        }
    }
    const auto read = [&](char* buf, size_t n) -> long {
        if (!ssl) return ::recv(fd, buf, static_cast<int>(n), 0);
        size_t got = 0;
        return SSL_read_ex(ssl, buf, n, &got) == 1 ? static_cast<long>(got) : -1;
    };
    char buf[4096];
    for (;;) {
        const size_t end = received_.find("\r\n\r\n");
        if (end != std::string::npos) {
            // Only the exact text "Content-Length: " with one blank counts; 16 is its length. A
            // head ending at 80 with length 12 needs 80 + 4 + 12 = 96 bytes.
            const size_t at = received_.find("Content-Length: ");
            const size_t length = at == std::string::npos ? 0 : std::strtoul(received_.c_str() + at + 16, nullptr, 10);
            if (received_.size() >= end + 4 + length) break;
        }
        const long n = read(buf, sizeof buf);
        if (n <= 0) break;
        received_.append(buf, static_cast<size_t>(n));
    }
    // The body "<ok/>\n" is 6 bytes, which matches its Content-Length.
    const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\n<ok/>\n";
    if (ssl) {
        size_t w = 0;
        SSL_write_ex(ssl, reply.data(), reply.size(), &w);
        // SSL_shutdown sends the TLS close notice before the socket closes.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    } else {
        ::send(fd, reply.data(), static_cast<int>(reply.size()), kNoSignal);
    }
    CloseSocket(fd);
}
