/*
 * Decides whether a server's DER certificate chain is trusted through a CA file of the user's
 * choosing, and sets the certificate checks used for service hosts. AddCaFile refuses a CA file
 * that SteeringFileTrustProblem objects to, reads it itself and puts every PEM certificate in it
 * into an X509_STORE. SetServiceCertificateChecks sets the host or IPv4 match, the wildcard and
 * subject rules and the security level on a verify parameter. ChainTrustedByCaFile first requires
 * the host to be one of the service addresses. It then builds a fresh store from the CA file and
 * verifies the leaf through OpenSSL under those checks, with the server purpose.
 */
#include "webprogram/TlsTrust.h"

#include "platform/Files.h"
#include "platform/FolderTrust.h"
#include "platform/Socket.h"
#include "webprogram/Request.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// Returns a newly allocated certificate that the caller must free, or null when the bytes are not
// one DER certificate.
X509* FromDer(const std::string& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    return d2i_X509(nullptr, &p, static_cast<long>(der.size()));
}

// Upper-cases one byte at a time with std::toupper, so only single-byte letters change.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

bool AddCaFile(X509_STORE* store, const std::string& caFile, std::string& why) {
    // The CA decides which service the program trusts, and so what goes into
    // cars: a file another user can change is not taken.
    if (const std::string problem = SteeringFileTrustProblem(caFile); !problem.empty()) {
        why = "the CA file is not trusted: " + problem;
        return false;
    }
    std::string data;
    if (!ReadWholeFile(caFile, data)) {
        const std::string problem = FileReadProblem(caFile);
        why = "the CA file " + caFile + " cannot be read: " +
              (problem.empty() ? std::string("no such file") : problem.substr(problem.rfind(": ") + 2));
        return false;
    }
    int added = 0;
    if (BIO* bio = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()))) {
        STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        for (int i = 0; infos && i < sk_X509_INFO_num(infos); ++i) {
            X509_INFO* info = sk_X509_INFO_value(infos, i);
            // Entries without a certificate, such as a key or a CRL in the same PEM, are skipped
            // and do not count toward added.
            if (info->x509 && X509_STORE_add_cert(store, info->x509) == 1) ++added;
        }
        sk_X509_INFO_pop_free(infos, X509_INFO_free);
    }
    // Parsing to the end of the PEM text can leave entries on OpenSSL's per-thread error queue;
    // clearing it keeps later TLS calls from reporting them.
    ERR_clear_error();
    if (added == 0) {
        why = "the CA file " + caFile + " holds no certificate (PEM, \"-----BEGIN CERTIFICATE-----\")";
        return false;
    }
    return true;
}

void SetServiceCertificateChecks(X509_VERIFY_PARAM* param, const std::string& host) {
    // NEVER_CHECK_SUBJECT keeps the common name from ever standing in for a subjectAltName entry,
    // even on a certificate that has none.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS | X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    if (net::IsIPv4Literal(host))
        X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
    else
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
    X509_VERIFY_PARAM_set_auth_level(param, 2);
}

bool ChainTrustedByCaFile(const std::vector<std::string>& derChain, const std::string& host, const std::string& caFile,
                          const std::vector<std::string>& serviceAddresses, std::string& why) {
    if (caFile.empty()) {
        why = "no CA file";
        return false;
    }
    // The check passes only when some address's host, as Request::SplitUrl gives it, is non-empty
    // and equal to the upper-cased host. Empty serviceAddresses therefore refuse every host.
    const bool serviceHost = std::any_of(serviceAddresses.begin(), serviceAddresses.end(), [&](const std::string& a) {
        const std::string h = Request::SplitUrl(a).host;
        return !h.empty() && h == Upper(host);
    });
    if (!serviceHost) {
        why = "not a host of the service: " + host;
        return false;
    }
    if (derChain.empty()) {
        why = "no certificate";
        return false;
    }
    // The store is built per call, so only the CA file's certificates are anchors and no system
    // roots take part.
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    if (!AddCaFile(store.get(), caFile, why)) return false;
    std::unique_ptr<X509, decltype(&X509_free)> leaf(FromDer(derChain[0]), X509_free);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)>
        others(sk_X509_new_null(), [](STACK_OF(X509)* s) { sk_X509_pop_free(s, X509_free); });
    // Certificates after the first go in as untrusted intermediates. One that fails to decode is
    // dropped, and verification then fails unless the chain can be completed without it.
    for (size_t i = 1; i < derChain.size(); ++i)
        if (X509* c = FromDer(derChain[i])) sk_X509_push(others.get(), c);
    if (!leaf) {
        why = "not a certificate";
        return false;
    }
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), others.get());
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    SetServiceCertificateChecks(param, host);
    // The chain must also be fit for a TLS server under OpenSSL's purpose check.
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const bool ok = X509_verify_cert(ctx.get()) == 1;
    // why receives OpenSSL's text for the first verification error, for example an expired
    // certificate or a host mismatch.
    if (!ok) why = X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get()));
    ERR_clear_error();
    return ok;
}
