// https:// addresses: the same request inside TLS, a certificate checked
// against the trusted CAs and the host, and no request text sent to a server
// whose certificate is refused. A throwaway CA is made for the run.
#include "webprogram/Request.h"
#include "webprogram/TlsTrust.h"

#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#ifndef _WIN32
#include <sys/stat.h>
#endif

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
        // The subject's common name never stands in for a subjectAltName.
        {"common name only", Certificates().Leaf("cn-only", "localhost", "", 0, "sha256"), "localhost", true,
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
    EXPECT_EQ(req.failure, "the CA file /nonexistent/ca.pem cannot be read: no such file");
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

#ifndef _WIN32
// The CA decides which service is trusted: a CA file another user owns or may
// change is refused before anything goes out, even one that vouches for the
// server.
TEST(RequestTls, ACaFileOthersCanChangeIsRefused) {
    const TestCertificates::Pair good = Certificates().Good();
    RawServer server(&good);
    TempDir dir;
    const std::string ca = dir.file("ca.pem");
    WriteFile(ca, ReadFile(Certificates().caFile()));
    ASSERT_EQ(chmod(ca.c_str(), 0666), 0);
    Request req;
    req.receiveTimeoutMs = 500;
    req.caFile = ca;
    std::string data = "A=secret", header, body;
    EXPECT_EQ(req.SendRequest(true, server.Url("https"), data, header, body), 4);
    EXPECT_EQ(req.failure.rfind("the CA file is not trusted: the file " + ca + " is writable by others (-rw-rw-rw-)", 0),
              0u)
        << req.failure;
    EXPECT_EQ(server.Received(), "");
}
#endif

// OpenSSL's own variables add trusted CAs, as for any OpenSSL program.
// The file is read again when it changed: a CA taken out of it is no longer
// trusted, and one put back is again, within the same run.
TEST(RequestTls, SslCertFileIsHonoured) {
    const TestCertificates::Pair good = Certificates().Good();
    TempDir dir;
    const std::string bundle = dir.path() + "/bundle.pem";
    const std::string ca = ReadFile(Certificates().caFile());
    const std::string stranger = ReadFile(Certificates().UnknownIssuer().cert);
    SetCertFileVariable(bundle);
    std::string data = "A=x", header, body;
    struct Step {
        std::string content;
        int rc;
    } steps[] = {{stranger + ca, 0}, {stranger, 4}, {ca, 0}};
    for (const Step& step : steps) {
        WriteFile(bundle, step.content);
        RawServer server(&good);
        Request req;
        EXPECT_EQ(req.SendRequest(true, server.Url("https"), data, header, body), step.rc) << req.failure;
        if (step.rc != 0) EXPECT_TRUE(req.failure.find("unknown issuer") != std::string::npos) << req.failure;
    }
    SetCertFileVariable("");
    RawServer server(&good);
    Request req;
    EXPECT_EQ(req.SendRequest(true, server.Url("https"), data, header, body), 4) << "trusted without the file";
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
        EXPECT_EQ(ChainTrustedByCaFile({TestCertificates::Der(c.cert)}, c.host, c.caFile, service, why), c.why.empty());
        EXPECT_EQ(why, c.why);
    }
}

TEST(RequestTls, HttpsDefaultsToPort443) {
    EXPECT_EQ(Request::SplitUrl("https://h/x").port, 443);
    EXPECT_EQ(Request::SplitUrl("https://h:8443/x").port, 8443);
    EXPECT_EQ(Request::SplitUrl("http://h/x").port, 80);
}

} // namespace
