/*
 * Builds a small set of certificates with OpenSSL for TLS tests. The constructor makes two
 * self-signed EC P-256 authorities, the test CA and a stranger, and writes only the CA's
 * certificate to caFile_. The makers then sign server leaf certificates with either authority and
 * write each certificate and key as PEM files in the object's temporary folder, returning just the
 * paths. Keys keeps the authorities and a serial counter behind a pointer so the header needs no
 * OpenSSL types; each certificate takes the next serial.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

// Owned by TestCertificates and freed in its destructor. The serial counts up from 1, so the CA
// gets 1, the stranger 2 and the first leaf 3.
struct TestCertificates::Keys {
    EVP_PKEY* caKey = nullptr;
    X509* ca = nullptr;
    EVP_PKEY* strangerKey = nullptr;
    X509* stranger = nullptr;
    long serial = 1;
};

namespace {

// value uses OpenSSL's configuration text form, as in "critical,CA:TRUE"; a value it cannot parse
// throws. cert keeps its own copy, so the local extension is freed.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("test certificates: bad extension " + value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for key, signed by issuer (itself when null).
X509* Certificate(EVP_PKEY* key, const std::string& name, X509* issuer, EVP_PKEY* issuerKey, long serial,
                  long fromDays, long toDays, const std::string& altNames, bool authority,
                  const EVP_MD* digest = EVP_sha256()) {
    X509* cert = X509_new();
    // Version value 2 means X.509 v3, the version that carries extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Days are turned into seconds from now: -1 and 30 give validity from a day ago to 30 days
    // ahead, while Expired's -30 and -1 put notAfter in the past.
    X509_gmtime_adj(X509_getm_notBefore(cert), fromDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), toDays * 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()),
                               -1, -1, 0);
    // With no issuer the certificate is self-signed: its issuer name is its own subject, and it
    // signs the extensions' context and itself with its own key.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : subject);
    X509* signer = issuer ? issuer : cert;
    // Authorities get CA:TRUE with keyCertSign and cRLSign; leaves get CA:FALSE, the
    // subjectAltNames if any, and the serverAuth extended key usage.
    if (authority) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        if (!altNames.empty()) AddExtension(cert, signer, NID_subject_alt_name, altNames);
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    if (X509_sign(cert, issuerKey ? issuerKey : key, digest) <= 0)
        throw std::runtime_error("test certificates: cannot sign " + name);
    return cert;
}

// Truncates path, then writes the certificate, the key, or both; the key is written without a
// passphrase.
void WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("test certificates: cannot write " + path);
    if (cert) PEM_write_X509(f, cert);
    if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

} // namespace

TestCertificates::TestCertificates() : keys_(new Keys) {
    keys_->caKey = EVP_EC_gen("P-256");
    keys_->ca = Certificate(keys_->caKey, "MR561 test CA", nullptr, nullptr, keys_->serial++, -1, 30, "", true);
    keys_->strangerKey = EVP_EC_gen("P-256");
    keys_->stranger = Certificate(keys_->strangerKey, "Stranger CA", nullptr, nullptr, keys_->serial++, -1, 30, "", true);
    // The stranger's certificate never reaches a file, so a client given caFile() cannot trust
    // anything it signs.
    caFile_ = dir_.file("ca.pem");
    WritePem(caFile_, keys_->ca, nullptr);
}

TestCertificates::~TestCertificates() {
    X509_free(keys_->ca);
    X509_free(keys_->stranger);
    EVP_PKEY_free(keys_->caKey);
    EVP_PKEY_free(keys_->strangerKey);
    delete keys_;
}

TestCertificates::Pair TestCertificates::Make(const std::string& name, const std::string& altNames, long fromDays,
                                              long toDays, bool stranger) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    // The stranger flag chooses both the issuing certificate and its key; UnknownIssuer is the
    // only maker that sets it.
    X509* issuer = stranger ? keys_->stranger : keys_->ca;
    EVP_PKEY* issuerKey = stranger ? keys_->strangerKey : keys_->caKey;
    X509* cert = Certificate(key, name, issuer, issuerKey, keys_->serial++, fromDays, toDays, altNames, false);
    // Files are named after name, so calling the same maker twice overwrites the first pair.
    Pair p{dir_.file(name + ".pem"), dir_.file(name + ".key")};
    WritePem(p.cert, cert, nullptr);
    WritePem(p.key, nullptr, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return p;
}

TestCertificates::Pair TestCertificates::Good() { return Make("good", "IP:127.0.0.1,DNS:localhost", -1, 30, false); }
TestCertificates::Pair TestCertificates::Expired() {
    return Make("expired", "IP:127.0.0.1,DNS:localhost", -30, -1, false);
}
TestCertificates::Pair TestCertificates::OtherHost() { return Make("other", "DNS:service.example", -1, 30, false); }
TestCertificates::Pair TestCertificates::UnknownIssuer() {
    return Make("unknown", "IP:127.0.0.1,DNS:localhost", -1, 30, true);
}

TestCertificates::Pair TestCertificates::Leaf(const std::string& file, const std::string& commonName,
                                              const std::string& altNames, int rsaBits, const std::string& digest) {
    // A positive rsaBits selects an RSA key of that size, otherwise EC P-256. An unknown digest
    // name makes md null and throws.
    EVP_PKEY* key = rsaBits > 0 ? EVP_RSA_gen(static_cast<unsigned>(rsaBits)) : EVP_EC_gen("P-256");
    const EVP_MD* md = EVP_get_digestbyname(digest.c_str());
    if (!key || !md) throw std::runtime_error("test certificates: cannot make " + file);
    X509* cert = Certificate(key, commonName, keys_->ca, keys_->caKey, keys_->serial++, -1, 30, altNames, false, md);
    Pair p{dir_.file(file + ".pem"), dir_.file(file + ".key")};
    WritePem(p.cert, cert, nullptr);
    WritePem(p.key, nullptr, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return p;
}

// A missing file or one with no certificate gives an empty string. i2d_X509 allocates der itself
// because der starts null, and OPENSSL_free and X509_free accept null.
std::string TestCertificates::Der(const std::string& pemFile) {
    FILE* f = std::fopen(pemFile.c_str(), "rb");
    X509* cert = f ? PEM_read_X509(f, nullptr, nullptr, nullptr) : nullptr;
    if (f) std::fclose(f);
    unsigned char* der = nullptr;
    const int n = cert ? i2d_X509(cert, &der) : 0;
    std::string out(reinterpret_cast<char*>(der), n > 0 ? static_cast<size_t>(n) : 0);
    OPENSSL_free(der);
    X509_free(cert);
    return out;
}
