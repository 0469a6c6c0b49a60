#pragma once
// Whether a server's certificate chain is trusted through the CA file of a
// self-hosted service: for a peer that checks certificates on its own (the
// embedded browser) and asks the program about a chain its store refused.
#include <string>
#include <vector>

// derChain: the server's certificates in DER, its own first. True when the
// chain leads to a CA of caFile, every certificate is valid now and the
// first names host (a DNS name, or an IPv4 address given as digits); false
// with why set otherwise.
bool ChainTrustedByCaFile(const std::vector<std::string>& derChain, const std::string& host, const std::string& caFile,
                          std::string& why);
