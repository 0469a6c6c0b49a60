#pragma once
// The certificate authorities the system itself trusts for TLS servers. On
// Windows they live in its certificate store (the user's "ROOT" store, which
// holds the machine's too), where no OpenSSL path reaches; on Linux the list
// is empty, since OpenSSL reads the system's store by its own paths.
#include <string>
#include <vector>

// Each certificate in DER. Empty with why set when the store cannot be opened.
std::vector<std::string> SystemTrustedCertificates(std::string& why);
