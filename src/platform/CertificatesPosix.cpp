/*
 * Returns no certificates and an empty why, leaving the choice of trusted authorities to OpenSSL's
 * own store paths.
 */
#include "platform/Certificates.h"

std::vector<std::string> SystemTrustedCertificates(std::string& why) {
    why.clear();
    return {};
}
