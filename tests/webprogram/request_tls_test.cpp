// https:// addresses: the same request inside TLS, a certificate checked
// against the trusted CAs and the host, and no request text sent to a server
// whose certificate is refused. A throwaway CA is made for the run.
#include "webprogram/Request.h"
#include "webprogram/TlsTrust.h"

#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "webservice/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

TestCertificates& Certificates() {
    static TestCertificates certs;
    return certs;
}

// One connection, plain or TLS: records the raw request bytes (as they are
// inside TLS) and answers a fixed reply.
class RawServer {
public:
    explicit RawServer(const TestCertificates::Pair* tls) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::listen(listen_, 4);
        socklen_t len = sizeof sa;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&sa), &len);
        port_ = ntohs(sa.sin_port);
        if (tls) {
            ctx_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate_file(ctx_, tls->cert.c_str(), SSL_FILETYPE_PEM);
            SSL_CTX_use_PrivateKey_file(ctx_, tls->key.c_str(), SSL_FILETYPE_PEM);
        }
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        if (thread_.joinable()) thread_.join();
        ::close(listen_);
        if (ctx_) SSL_CTX_free(ctx_);
    }
    std::string Url(const std::string& scheme) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/RA5VUVUZ/api/";
    }
    std::string Received() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    void Serve() {
        const int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) return;
        timeval tv{3, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL* ssl = nullptr;
        if (ctx_) {
            ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) != 1) {
                SSL_free(ssl);
                ::close(fd);
                return;
            }
        }
        const auto read = [&](char* buf, size_t n) -> ssize_t {
            if (!ssl) return ::recv(fd, buf, n, 0);
            size_t got = 0;
            return SSL_read_ex(ssl, buf, n, &got) == 1 ? static_cast<ssize_t>(got) : -1;
        };
        char buf[4096];
        for (;;) {
            const size_t end = received_.find("\r\n\r\n");
            if (end != std::string::npos) {
                const size_t at = received_.find("Content-Length: ");
                const size_t length = at == std::string::npos ? 0 : std::strtoul(received_.c_str() + at + 16, nullptr, 10);
                if (received_.size() >= end + 4 + length) break;
            }
            const ssize_t n = read(buf, sizeof buf);
            if (n <= 0) break;
            received_.append(buf, static_cast<size_t>(n));
        }
        const std::string reply = "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\n<ok/>\n";
        if (ssl) {
            size_t w = 0;
            SSL_write_ex(ssl, reply.data(), reply.size(), &w);
            SSL_shutdown(ssl);
            SSL_free(ssl);
        } else {
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }

    int listen_ = -1;
    uint16_t port_ = 0;
    SSL_CTX* ctx_ = nullptr;
    std::thread thread_;
    std::string received_;
};

TEST(RequestTls, TheBytesInsideTlsAreThoseOfPlainHttp) {
    const TestCertificates::Pair good = Certificates().Good();
    std::string sent[2];
    for (bool tls : {false, true}) {
        RawServer server(tls ? &good : nullptr);
        Request req;
        req.caFile = Certificates().caFile();
        std::string data = "A=<root> <action var='search'/></root>", header, body;
        ASSERT_EQ(req.SendRequest(true, server.Url(tls ? "https" : "http"), data, header, body), 0) << req.failure;
        EXPECT_EQ(body, "<ok/>\n");
        sent[tls] = server.Received();
        EXPECT_EQ(sent[tls], data);
    }
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_NE(sent[1].find("POST /RA5VUVUZ/api/ HTTP/1.0\r\n"), std::string::npos);
}

// A refused certificate ends the exchange before any request byte is sent:
// the server's handler never runs.
TEST(RequestTls, RefusedCertificatesSendNothing) {
    struct Case {
        const char* name;
        TestCertificates::Pair pair;
        const char* host;
        bool trustCa;
        std::string failure; // the beginning of Request::failure
    } cases[] = {
        {"good", Certificates().Good(), "127.0.0.1", true, ""},
        {"good by name", Certificates().Good(), "localhost", true, ""},
        {"unknown issuer", Certificates().UnknownIssuer(), "127.0.0.1", true,
         "TLS handshake failed: certificate refused: unknown issuer"},
        {"our CA not trusted", Certificates().Good(), "127.0.0.1", false,
         "TLS handshake failed: certificate refused: unknown issuer"},
        {"expired", Certificates().Expired(), "127.0.0.1", true,
         "TLS handshake failed: certificate refused: expired (certificate has expired)"},
        {"wrong host", Certificates().OtherHost(), "127.0.0.1", true,
         "TLS handshake failed: certificate refused: wrong host, not issued for 127.0.0.1"},
        {"wrong host by name", Certificates().OtherHost(), "localhost", true,
         "TLS handshake failed: certificate refused: wrong host, not issued for localhost"},
        // The subject's common name never stands in for a subjectAltName.
        {"common name only", Certificates().Leaf("cn-only", "localhost", "", 0, "sha256"), "localhost", true,
         "TLS handshake failed: certificate refused: wrong host, not issued for localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> handled{0};
        HttpServer server;
        std::string error;
        ASSERT_TRUE(server.UseTls(c.pair.cert, c.pair.key, error)) << error;
        ASSERT_TRUE(server.Start(
            0,
            [&](const HttpRequest&) {
                ++handled;
                HttpResponse r;
                r.body = "<ok/>";
                return r;
            },
            error))
            << error;
        Request req;
        if (c.trustCa) req.caFile = Certificates().caFile();
        std::string data = "A=secret", header, body;
        const std::string url = "https://" + std::string(c.host) + ":" + std::to_string(server.Port()) + "/api/";
        const int rc = req.SendRequest(true, url, data, header, body);
        server.Stop();
        if (c.failure.empty()) {
            EXPECT_EQ(rc, 0) << req.failure;
            EXPECT_EQ(body, "<ok/>");
            EXPECT_EQ(handled, 1);
            continue;
        }
        EXPECT_EQ(rc, 4);
        EXPECT_TRUE(req.failure.starts_with(c.failure)) << req.failure;
        EXPECT_EQ(handled, 0);
        EXPECT_EQ(data, "A=secret");
    }
}

// A plain HTTP server behind an https:// address is no fallback to plain
// text; a CA file that cannot be read is named.
TEST(RequestTls, NoFallbackAndAMissingCaFileIsNamed) {
    RawServer plain(nullptr);
    Request req;
    req.receiveTimeoutMs = 500;
    std::string data = "A=secret", header, body;
    EXPECT_EQ(req.SendRequest(true, plain.Url("https"), data, header, body), 4);
    EXPECT_TRUE(req.failure.starts_with("TLS handshake failed: ")) << req.failure;
    EXPECT_EQ(plain.Received().find("secret"), std::string::npos);

    const TestCertificates::Pair good = Certificates().Good();
    RawServer server(&good);
    req.caFile = "/nonexistent/ca.pem";
    EXPECT_EQ(req.SendRequest(true, server.Url("https"), data, header, body), 4);
    EXPECT_EQ(req.failure, "the CA file /nonexistent/ca.pem cannot be read");
    EXPECT_EQ(server.Received(), "");
}

// A CA file that reads but holds no certificate says so, not that it
// cannot be read; nothing goes out.
TEST(RequestTls, ACaFileWithoutACertificateSaysSo) {
    const TestCertificates::Pair good = Certificates().Good();
    RawServer server(&good);
    TempDir dir;
    const std::string ca = dir.file("ca.pem");
    WriteFile(ca, "this is no certificate\n");
    Request req;
    req.receiveTimeoutMs = 500;
    req.caFile = ca;
    std::string data = "A=secret", header, body;
    EXPECT_EQ(req.SendRequest(true, server.Url("https"), data, header, body), 4);
    EXPECT_EQ(req.failure, "the CA file " + ca + " holds no certificate (PEM, \"-----BEGIN CERTIFICATE-----\")");
    EXPECT_EQ(server.Received(), "");
}

// OpenSSL's own variables add trusted CAs, as for any OpenSSL program.
TEST(RequestTls, SslCertFileIsHonoured) {
    const TestCertificates::Pair good = Certificates().Good();
    RawServer server(&good);
    ::setenv("SSL_CERT_FILE", Certificates().caFile().c_str(), 1);
    Request req;
    std::string data = "A=x", header, body;
    const int rc = req.SendRequest(true, server.Url("https"), data, header, body);
    ::unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(rc, 0) << req.failure;
}

std::string Der(const std::string& pemFile) {
    FILE* f = std::fopen(pemFile.c_str(), "r");
    X509* cert = f ? PEM_read_X509(f, nullptr, nullptr, nullptr) : nullptr;
    if (f) std::fclose(f);
    unsigned char* der = nullptr;
    const int n = cert ? i2d_X509(cert, &der) : 0;
    std::string out(reinterpret_cast<char*>(der), n > 0 ? static_cast<size_t>(n) : 0);
    OPENSSL_free(der);
    X509_free(cert);
    return out;
}

// The embedded browser asks about a chain its store refused: the CA file
// of the settings vouches for it only when it is whole, valid, as strong as
// the client asks, names the host in its subjectAltName, and the host is one
// of the service's.
TEST(RequestTls, TheCaFileVouchesForTheBrowsersChains) {
    TestCertificates& certs = Certificates();
    const std::vector<std::string> service = {"https://localhost:8443/RA5VUVUZ/api/", "HTTPS://127.0.0.1/page/",
                                              "https://www.example.com/RA5VUVUZ/"};
    struct Case {
        const char* name;
        std::string cert;
        const char* host;
        std::string caFile;
        std::string why; // "": trusted
    } cases[] = {
        {"good", certs.Good().cert, "127.0.0.1", certs.caFile(), ""},
        {"good by name", certs.Good().cert, "localhost", certs.caFile(), ""},
        {"wildcard", certs.Leaf("wild", "x", "DNS:*.example.com", 0, "sha256").cert, "www.example.com",
         certs.caFile(), ""},
        {"expired", certs.Expired().cert, "127.0.0.1", certs.caFile(), "certificate has expired"},
        {"wrong host", certs.OtherHost().cert, "localhost", certs.caFile(), "hostname mismatch"},
        {"unknown issuer", certs.UnknownIssuer().cert, "127.0.0.1", certs.caFile(),
         "unable to get local issuer certificate"},
        {"no CA file", certs.Good().cert, "127.0.0.1", "", "no CA file"},
        {"not a host of the service", certs.Leaf("other", "x", "DNS:other.example", 0, "sha256").cert,
         "other.example", certs.caFile(), "not a host of the service: other.example"},
        {"partial wildcard", certs.Leaf("partial", "x", "DNS:w*.example.com", 0, "sha256").cert, "www.example.com",
         certs.caFile(), "hostname mismatch"},
        {"common name only", certs.Leaf("cn", "localhost", "", 0, "sha256").cert, "localhost", certs.caFile(),
         "hostname mismatch"},
        {"RSA-1024 key", certs.Leaf("rsa1024", "x", "DNS:localhost", 1024, "sha256").cert, "localhost",
         certs.caFile(), "EE certificate key too weak"},
        {"RSA-512 key", certs.Leaf("rsa512", "x", "DNS:localhost", 512, "sha256").cert, "localhost",
         certs.caFile(), "EE certificate key too weak"},
        {"SHA-1 signature", certs.Leaf("sha1", "x", "DNS:localhost", 0, "sha1").cert, "localhost", certs.caFile(),
         "CA signature digest algorithm too weak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(ChainTrustedByCaFile({Der(c.cert)}, c.host, c.caFile, service, why), c.why.empty());
        EXPECT_EQ(why, c.why);
    }
}

TEST(RequestTls, HttpsDefaultsToPort443) {
    EXPECT_EQ(Request::SplitUrl("https://h/x").port, 443);
    EXPECT_EQ(Request::SplitUrl("https://h:8443/x").port, 8443);
    EXPECT_EQ(Request::SplitUrl("http://h/x").port, 80);
}

} // namespace
