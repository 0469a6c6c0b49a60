// https:// addresses: the same request inside TLS, a certificate checked
// against the trusted CAs and the host, and no request text sent to a server
// whose certificate is refused. A throwaway CA is made for the run.
#include "webprogram/Request.h"
#include "webprogram/TlsTrust.h"

#include "support/TestCertificates.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

TestCertificates& Certificates() {
    static TestCertificates certs;
    return certs;
}

using RawServer = TlsTestServer;

// SSL_CERT_FILE set (or cleared) for the whole process.
void SetCertFileVariable(const std::string& value) {
#ifdef _WIN32
    ::_putenv_s("SSL_CERT_FILE", value.c_str());
#else
    if (value.empty())
        ::unsetenv("SSL_CERT_FILE");
    else
        ::setenv("SSL_CERT_FILE", value.c_str(), 1);
#endif
}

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

// A refused certificate ends the exchange before any request byte is sent.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(&c.pair);
        Request req;
        if (c.trustCa) req.caFile = Certificates().caFile();
        std::string data = "A=secret", header, body;
        const std::string url = "https://" + std::string(c.host) + ":" + std::to_string(server.Port()) + "/api/";
        const int rc = req.SendRequest(true, url, data, header, body);
        const std::string received = server.Received();
        if (c.failure.empty()) {
            EXPECT_EQ(rc, 0) << req.failure;
            EXPECT_EQ(body, "<ok/>\n");
            EXPECT_NE(received.find("A=secret"), std::string::npos);
            continue;
        }
        EXPECT_EQ(rc, 4);
        EXPECT_TRUE(req.failure.starts_with(c.failure)) << req.failure;
        EXPECT_EQ(received, "");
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

// OpenSSL's own variables add trusted CAs, as for any OpenSSL program.
TEST(RequestTls, SslCertFileIsHonoured) {
    const TestCertificates::Pair good = Certificates().Good();
    RawServer server(&good);
    SetCertFileVariable(Certificates().caFile());
    Request req;
    std::string data = "A=x", header, body;
    const int rc = req.SendRequest(true, server.Url("https"), data, header, body);
    SetCertFileVariable("");
    EXPECT_EQ(rc, 0) << req.failure;
}

// The embedded browser asks about a chain its store refused: the CA file
// of the settings vouches for it only when it is whole, valid and for the host.
TEST(RequestTls, TheCaFileVouchesForTheBrowsersChains) {
    struct Case {
        const char* name;
        std::string cert;
        const char* host;
        std::string caFile;
        std::string why; // "": trusted
    } cases[] = {
        {"good", Certificates().Good().cert, "127.0.0.1", Certificates().caFile(), ""},
        {"good by name", Certificates().Good().cert, "localhost", Certificates().caFile(), ""},
        {"expired", Certificates().Expired().cert, "127.0.0.1", Certificates().caFile(), "certificate has expired"},
        {"wrong host", Certificates().OtherHost().cert, "localhost", Certificates().caFile(), "hostname mismatch"},
        {"unknown issuer", Certificates().UnknownIssuer().cert, "127.0.0.1", Certificates().caFile(),
         "unable to get local issuer certificate"},
        {"no CA file", Certificates().Good().cert, "127.0.0.1", "", "no CA file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(ChainTrustedByCaFile({TestCertificates::Der(c.cert)}, c.host, c.caFile, why), c.why.empty());
        EXPECT_EQ(why, c.why);
    }
}

TEST(RequestTls, HttpsDefaultsToPort443) {
    EXPECT_EQ(Request::SplitUrl("https://h/x").port, 443);
    EXPECT_EQ(Request::SplitUrl("https://h:8443/x").port, 8443);
    EXPECT_EQ(Request::SplitUrl("http://h/x").port, 80);
}

} // namespace
