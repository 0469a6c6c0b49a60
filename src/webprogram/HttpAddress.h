// What makes a text a web address the program goes to: http or https, a
// plain host (a name or an IPv4 address, no user part), an optional port.
#pragma once

#include <string>

// Empty when the address may be used; otherwise why not, in words that fit
// after "the address ..." ("it names no host").
std::string HttpAddressProblem(const std::string& address);

// An address as a message shows it: at most 100 characters, control
// characters as '?'.
std::string ShownAddress(const std::string& address);
