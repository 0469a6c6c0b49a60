/*
 * Opens the Windows ROOT certificate store and copies the DER bytes of each X.509-encoded
 * certificate into its own string. It then closes the store, or reports why the store could not be
 * opened.
 */
#include "platform/Certificates.h"

#include "platform/Utf16.h"

#include <windows.h>
#include <wincrypt.h>

std::vector<std::string> SystemTrustedCertificates(std::string& why) {
    why.clear();
    std::vector<std::string> out;
    HCERTSTORE store = CertOpenSystemStoreW(0, L"ROOT");
    if (!store) {
        why = "the system's certificate store cannot be opened: " + WindowsErrorWords(GetLastError());
        return out;
    }
    for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store, nullptr); c;
         c = CertEnumCertificatesInStore(store, c)) {
        // Entries that are not X.509 or have no encoded bytes are skipped.
        if ((c->dwCertEncodingType & X509_ASN_ENCODING) && c->pbCertEncoded && c->cbCertEncoded)
            out.emplace_back(reinterpret_cast<const char*>(c->pbCertEncoded), c->cbCertEncoded);
    }
    CertCloseStore(store, 0);
    return out;
}
