#include "webprogram/TlsConnection.h"

#include "platform/Files.h"
#include "webprogram/TlsTrust.h"
#include "platform/Certificates.h"
#include "platform/System.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// The first error OpenSSL queued, in its own words; the queue is emptied.
std::string OpenSslError() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "connection closed during the handshake";
    const char* reason = ERR_reason_error_string(e);
    return reason ? reason : "error " + std::to_string(e);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What a refused certificate means to the user.
std::string VerifyWords(long verify, const std::string& host) {
    switch (verify) {
    case X509_V_ERR_CERT_HAS_EXPIRED: return "expired";
    case X509_V_ERR_CERT_NOT_YET_VALID: return "not yet valid";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return "unknown issuer";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH: return "wrong host, not issued for " + host;
    default: return "not trusted";
    }
}

// The CAs the system keeps in a store of its own (Windows' certificate
// store), read and parsed once a run: opening that store and reading every
// certificate in it costs far more than a request to a local service. They
// live as long as the program (freeing them at exit would race OpenSSL's
// own clean-up).
const std::vector<X509*>& SystemCertificates() {
    static const std::vector<X509*> certs = [] {
        std::vector<X509*> out;
        std::string why;
        for (const std::string& der : SystemTrustedCertificates(why)) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
            if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()))) out.push_back(cert);
        }
        ERR_clear_error();
        return out;
    }();
    return certs;
}

// The CAs of OpenSSL's default file: SSL_CERT_FILE, else the file OpenSSL was
// built with. A system's whole bundle is parsed again only when the file's
// name or content changed, not for every request: read in one piece and
// compared, it costs little, where parsing it (and, on Windows, reading it a
// byte at a time as OpenSSL's own loading does) costs more than the request.
// The one object lives as long as the program (see DefaultFile).
class DefaultFileCertificates {
public:
    // The certificates, each with a reference taken for the caller's store.
    std::vector<X509*> Current() {
        const std::string named = EnvironmentValue(X509_get_default_cert_file_env());
        const std::string path = !named.empty() ? named : X509_get_default_cert_file();
        std::string data;
        if (!ReadWholeFile(path, data)) data.clear();
        std::lock_guard<std::mutex> lock(mutex_);
        if (path != path_ || data != data_) {
            Free();
            path_ = path;
            data_ = std::move(data);
            Parse();
        }
        for (X509* cert : certs_) X509_up_ref(cert);
        return certs_;
    }

private:
    void Parse() {
        BIO* bio = BIO_new_mem_buf(data_.data(), static_cast<int>(data_.size()));
        if (!bio) return;
        STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        for (int i = 0; infos && i < sk_X509_INFO_num(infos); ++i) {
            X509_INFO* info = sk_X509_INFO_value(infos, i);
            if (info->x509 && X509_up_ref(info->x509)) certs_.push_back(info->x509);
        }
        sk_X509_INFO_pop_free(infos, X509_INFO_free);
        ERR_clear_error();
    }
    void Free() {
        for (X509* cert : certs_) X509_free(cert);
        certs_.clear();
    }

    std::mutex mutex_;
    std::string path_ = "\n"; // no file has this name: the first call reads
    std::string data_;
    std::vector<X509*> certs_;
};

DefaultFileCertificates& DefaultFile() {
    static DefaultFileCertificates* file = new DefaultFileCertificates; // lives as long as the program, as above
    return *file;
}

// The CAs OpenSSL trusts by default (its default file as above, and
// SSL_CERT_DIR or its built-in folder, looked up by subject hash when a
// chain needs them), and the system's store.
void AddDefaultTrust(SSL_CTX* ctx) {
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    for (X509* cert : DefaultFile().Current()) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
    }
    if (X509_LOOKUP* dir = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir()))
        X509_LOOKUP_add_dir(dir, nullptr, X509_FILETYPE_DEFAULT);
    for (X509* cert : SystemCertificates()) X509_STORE_add_cert(store, cert);
    ERR_clear_error();
}

} // namespace

void PrepareTlsTrust() {
    SystemCertificates();
    for (X509* cert : DefaultFile().Current()) X509_free(cert);
}

TlsConnection::~TlsConnection() {
    if (ssl_) SSL_free(ssl_);
    if (ctx_) SSL_CTX_free(ctx_);
}

bool TlsConnection::WaitForTls(int rc, int waitMs, std::string& cause) {
    const int err = SSL_get_error(ssl_, rc);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
        if (waitMs > 0 && WaitFor(err != SSL_ERROR_WANT_READ, waitMs)) return true;
        cause = "no data for " + std::to_string(waitMs) + " ms";
        return false;
    }
    if (err == SSL_ERROR_ZERO_RETURN) {
        cause = "connection closed";
        return false;
    }
    if (err == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) {
        cause = errno != 0 ? net::LastCause() : "connection closed";
        return false;
    }
    cause = OpenSslError();
    return false;
}

bool TlsConnection::Handshake(const std::string& upperHost, const std::string& caFile, int waitMs,
                              const Deadline& deadline, std::string& cause) {
    const std::string host = Lower(upperHost);
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_) {
        cause = "TLS cannot start: " + OpenSslError();
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    // Debian's default, set here so that no configuration lowers it.
    SSL_CTX_set_security_level(ctx_, 2);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    AddDefaultTrust(ctx_);
    if (!caFile.empty() && !AddCaFile(SSL_CTX_get_cert_store(ctx_), caFile, cause)) return false;
    ssl_ = SSL_new(ctx_);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) {
        cause = "TLS cannot start: " + OpenSslError();
        return false;
    }
    // The certificate must name the host that was asked for: a DNS name, or
    // the address itself when the address was given as digits.
    if (!net::IsIPv4Literal(host)) SSL_set_tlsext_host_name(ssl_, host.c_str());
    SetServiceCertificateChecks(SSL_get0_param(ssl_), host);
    SigpipeGuard quiet;
    for (;;) {
        errno = 0;
        const int rc = SSL_connect(ssl_);
        if (rc == 1) break;
        const long verify = SSL_get_verify_result(ssl_);
        if (verify != X509_V_OK) {
            ERR_clear_error();
            cause = "TLS handshake failed: certificate refused: " + VerifyWords(verify, host) + " (" +
                    X509_verify_cert_error_string(verify) + ")";
            return false;
        }
        std::string why;
        if (!WaitForTls(rc, std::min(waitMs, deadline.LeftMs()), why)) {
            cause = "TLS handshake failed: " + why;
            return false;
        }
    }
    return true;
}

bool TlsConnection::Send(std::string_view piece, int waitMs, std::string& cause) {
    if (!ssl_) return Connection::Send(piece, waitMs, cause);
    SigpipeGuard quiet;
    while (!piece.empty()) {
        size_t written = 0;
        errno = 0;
        const int rc = SSL_write_ex(ssl_, piece.data(), piece.size(), &written);
        if (rc == 1) {
            piece.remove_prefix(written);
            continue;
        }
        std::string why;
        if (!WaitForTls(rc, waitMs, why)) {
            cause = "sending the request failed: " + why;
            return false;
        }
    }
    return true;
}

Connection::Got TlsConnection::Receive(char* buf, size_t max, int waitMs, size_t& n, std::string& cause) {
    if (!ssl_) return Connection::Receive(buf, max, waitMs, n, cause);
    n = 0;
    SigpipeGuard quiet;
    for (bool waited = false;;) {
        errno = 0;
        const int rc = SSL_read_ex(ssl_, buf, max, &n);
        if (rc == 1) return Got::Data;
        const int err = SSL_get_error(ssl_, rc);
        if (err == SSL_ERROR_ZERO_RETURN) return Got::Closed;
        // A server that closes without TLS's goodbye ends the stream too;
        // a body cut short is still caught by its length.
        if (err == SSL_ERROR_SYSCALL && ERR_peek_error() == 0 && errno == 0) return Got::Closed;
        if (err == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
            ERR_clear_error();
            return Got::Closed;
        }
        if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
            // One more read after a wait that ran out (see Connection::Receive).
            if (waited || waitMs <= 0) return Got::TimedOut;
            waited = !WaitFor(err != SSL_ERROR_WANT_READ, waitMs);
            continue;
        }
        WaitForTls(rc, 0, cause);
        return Got::Failed;
    }
}
