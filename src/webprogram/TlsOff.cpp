// A build without OpenSSL: an https:// address fails before anything is
// sent, with a message that names the cause; plain http:// is not touched.
#include "webprogram/TlsConnection.h"
#include "webprogram/TlsTrust.h"

namespace {
constexpr const char* kNoTls = "this build of the program cannot speak TLS (it was built without OpenSSL); "
                               "use an http:// address or a build with TLS";
}

TlsConnection::~TlsConnection() = default;

bool TlsConnection::Handshake(const std::string&, const std::string&, int, const Deadline&, std::string& cause) {
    cause = kNoTls;
    return false;
}

bool TlsConnection::Send(std::string_view piece, int waitMs, std::string& cause) {
    return Connection::Send(piece, waitMs, cause);
}

Connection::Got TlsConnection::Receive(char* buf, size_t max, int waitMs, size_t& n, std::string& cause) {
    return Connection::Receive(buf, max, waitMs, n, cause);
}

bool TlsConnection::WaitForTls(int, int, std::string& cause) {
    cause = kNoTls;
    return false;
}

bool ChainTrustedByCaFile(const std::vector<std::string>&, const std::string&, const std::string&,
                          const std::vector<std::string>&, std::string& why) {
    why = kNoTls;
    return false;
}
