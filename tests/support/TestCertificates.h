#pragma once
// A throwaway certificate authority for TLS tests, made with OpenSSL in a
// temporary folder: its CA file and server certificates signed by it (or by
// a stranger), valid, expired or issued for another host.
#include "support/TestSupport.h"

#include <string>

class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    struct Pair {
        std::string cert; // PEM file
        std::string key;  // PEM file
    };

    // The CA's certificate: what the client is told to trust.
    const std::string& caFile() const { return caFile_; }
    // For 127.0.0.1 and localhost, valid now.
    Pair Good();
    // For 127.0.0.1 and localhost, but no longer valid.
    Pair Expired();
    // Valid, but for another host only.
    Pair OtherHost();
    // For 127.0.0.1, signed by a CA the client does not know.
    Pair UnknownIssuer();

    // Signed by the CA, valid now, with the given subject common name and
    // subjectAltNames ("" for none), an RSA key of rsaBits (0: EC P-256) and
    // a signature with digest ("sha256", "sha1"): for the strength and name checks.
    Pair Leaf(const std::string& file, const std::string& commonName, const std::string& altNames, int rsaBits,
              const std::string& digest);
    // The first certificate of a PEM file in DER; empty when there is none.
    static std::string Der(const std::string& pemFile);

private:
    Pair Make(const std::string& name, const std::string& altNames, long fromDays, long toDays, bool stranger);

    TempDir dir_;
    std::string caFile_;
    struct Keys;
    Keys* keys_;
};
