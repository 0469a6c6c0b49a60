/*
 * Checks that a text is a usable http or https address, and builds the shortened form that
 * messages quote it in. HttpAddressProblem runs its checks in a fixed order and returns the phrase
 * for the first one that fails, so an address with several problems reports only one. ShownAddress
 * makes each quoted part fit to show.
 */
#include "webprogram/HttpAddress.h"

#include "platform/TextFold.h"

#include <cctype>

namespace {

constexpr size_t kShownLength = 100;
constexpr size_t kMaxHostName = 253;
constexpr size_t kMaxAddress = 2048;

std::string Quoted(const std::string& s) { return "\"" + ShownAddress(s) + "\""; }

} // namespace

std::string ShownAddress(const std::string& address) {
    std::string s = address.substr(0, kShownLength);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    // The "..." after the 100 kept characters shows that the address was cut.
    return address.size() > kShownLength ? s + "..." : s;
}

std::string HttpAddressProblem(const std::string& address) {
    if (address.size() > kMaxAddress)
        return "it is " + std::to_string(address.size()) + " characters long, more than " +
               std::to_string(kMaxAddress);
    const size_t sep = address.find("://");
    if (sep == std::string::npos) return "it does not begin with http:// or https://";
    const std::string scheme = address.substr(0, sep);
    if (!SameTextNoCase(scheme, "http") && !SameTextNoCase(scheme, "https"))
        return "its scheme " + Quoted(scheme) + " is neither http nor https";
    const std::string rest = address.substr(sep + 3);
    // The host and port end at the first '/', '?', '#' or backslash.
    const std::string hostPort = rest.substr(0, rest.find_first_of("/?#\\"));
    // A user part ("name@host") would let a reader take another host than
    // the one checked here.
    if (hostPort.find('@') != std::string::npos) return "it names a user part (" + Quoted(hostPort) + ")";
    if (!hostPort.empty() && hostPort[0] == '[')
        return "IPv6 literals such as [::1] are not supported: use a host name or an IPv4 address";
    std::string host = hostPort;
    // The first colon splits off the port, so "a:b:c" gives the port "b:c", which fails the digit
    // test.
    const size_t colon = hostPort.find(':');
    if (colon != std::string::npos) {
        const std::string port = hostPort.substr(colon + 1);
        host = hostPort.substr(0, colon);
        // Only one to five digits are accepted, so stoi cannot overflow. "host:" and "host:0" both
        // give 0 and fail, and so does "host:99999".
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        const int n = digits ? std::stoi(port) : 0;
        if (n < 1 || n > 65535) return "its port " + Quoted(port) + " is not a number from 1 to 65535";
    }
    if (host.empty()) return "it names no host";
    if (host.size() > kMaxHostName) return "its host name is longer than 253 characters";
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return "its host " + Quoted(host) + " holds a character a host name cannot have";
    // The whole text after "://" is checked, path and query included; bytes above 0x7E pass.
    for (char c : rest)
        if (c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "it holds a blank or a control character";
    // The empty text is the sign that the address may be used.
    return "";
}
