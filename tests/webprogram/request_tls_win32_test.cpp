// Windows keeps its trusted CAs in its certificate store: a service whose
// CA is there is reached over https without any CA file, and one whose CA is
// not there is refused as before.
#include "platform/Certificates.h"
#include "webprogram/Request.h"

#include "support/TestCertificates.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>

namespace {

// Runs one https request that posts A=secret to a TLS test server presenting the given certificate
// pair, and returns SendRequest's code along with the request's failure text and what the server
// received. The test fetches first with the test CA outside the trusted roots and expects a
// refusal. It then adds the CA's DER bytes to the current user's ROOT store and checks that
// SystemTrustedCertificates lists those exact bytes. After that it expects the same fetch to
// succeed while an expired certificate is still refused. Each path that ends the test deletes the
// added certificate and closes the store.
int Fetch(const TestCertificates::Pair& pair, std::string& failure, std::string& received) {
    TlsTestServer server(&pair);
    Request req;
    std::string data = "A=secret", header, body;
    const int rc = req.SendRequest(true, server.Url("https"), data, header, body);
    failure = req.failure;
    received = server.Received();
    return rc;
}

} // namespace

TEST(RequestTlsWindows, TheSystemCertificateStoreIsTrusted) {
    TestCertificates certs;
    const TestCertificates::Pair good = certs.Good();
    const std::string ca = TestCertificates::Der(certs.caFile());
    ASSERT_FALSE(ca.empty());

    std::string failure, received, why;
    // Before the CA is added, the handshake must fail and the server must see no bytes at all, so
    // the form text never crosses an unverified connection.
    EXPECT_EQ(Fetch(good, failure, received), 4);
    EXPECT_TRUE(failure.starts_with("TLS handshake failed: certificate refused: unknown issuer")) << failure;
    EXPECT_EQ(received, "");

    HCERTSTORE store = CertOpenSystemStoreW(0, L"ROOT");
    ASSERT_NE(store, nullptr);
    PCCERT_CONTEXT added = nullptr;
    // REPLACE_EXISTING keeps a copy left from an earlier run from failing the add, and added
    // receives the stored context so that exact certificate can be deleted afterwards.
    ASSERT_TRUE(CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(ca.data()),
                                                 static_cast<DWORD>(ca.size()), CERT_STORE_ADD_REPLACE_EXISTING,
                                                 &added));
    const std::vector<std::string> trusted = SystemTrustedCertificates(why);
    EXPECT_EQ(why, "");
    EXPECT_FALSE(trusted.empty()); // Wine's store holds the host's CAs
    // The skip applies only when the CA is missing from the listing and ntdll exports
    // wine_get_version; the store is put back before skipping.
    if (std::find(trusted.begin(), trusted.end(), ca) == trusted.end() &&
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        CertDeleteCertificateFromStore(added);
        CertCloseStore(store, 0);
        GTEST_SKIP() << "Wine builds its ROOT store afresh from the host's CAs on each open: an added CA is not kept";
    }
    EXPECT_NE(std::find(trusted.begin(), trusted.end(), ca), trusted.end());

    // Both fetches run before the CA is deleted, so the store is restored before any result below
    // is checked.
    const int rc = Fetch(good, failure, received);
    // Another service's certificate is still checked for its host and dates.
    const TestCertificates::Pair expired = certs.Expired();
    std::string expiredFailure, expiredReceived;
    const int expiredRc = Fetch(expired, expiredFailure, expiredReceived);
    CertDeleteCertificateFromStore(added);
    CertCloseStore(store, 0);

    EXPECT_EQ(rc, 0) << failure;
    EXPECT_NE(received.find("A=secret"), std::string::npos);
    EXPECT_EQ(expiredRc, 4);
    EXPECT_TRUE(expiredFailure.starts_with("TLS handshake failed: certificate refused: expired")) << expiredFailure;
    EXPECT_EQ(expiredReceived, "");
}
