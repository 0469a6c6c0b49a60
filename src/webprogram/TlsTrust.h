#pragma once
// Whether a server's certificate chain is trusted through the CA file of a
// self-hosted service: for a peer that checks certificates on its own (the
// embedded browser) and asks the program about a chain its store refused.
#include <string>
#include <vector>

typedef struct X509_VERIFY_PARAM_st X509_VERIFY_PARAM;
typedef struct x509_store_st X509_STORE;

// derChain: the server's certificates in DER, its own first. True when host
// is the host of one of serviceAddresses (the service's own addresses: the
// CA file vouches for nothing else), the chain leads to a CA of caFile at the
// client's security level, every certificate is valid now and the first
// names host in its subjectAltName (a DNS name, or an IPv4 address given as
// digits); false with why set otherwise.
bool ChainTrustedByCaFile(const std::vector<std::string>& derChain, const std::string& host, const std::string& caFile,
                          const std::vector<std::string>& serviceAddresses, std::string& why);

// The checks every certificate of a service gets, in the client's handshake
// and for the browser alike: the host (a name, or an IPv4 address given as
// digits) in the subjectAltName only, never the subject's common name, no
// partial wildcards such as "w*.example", and keys and signatures of at
// least 112 bits' strength (no RSA-1024, no MD5 or SHA-1).
void SetServiceCertificateChecks(X509_VERIFY_PARAM* param, const std::string& host);

// Adds the certificates of the PEM file caFile to store. The file is read by
// the program (a UTF-8 name of any length, on Windows too), never by OpenSSL.
// False with why ("the CA file <path> cannot be read: <cause>", "... holds no
// certificate ...") otherwise.
bool AddCaFile(X509_STORE* store, const std::string& caFile, std::string& why);
