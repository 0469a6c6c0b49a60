/*
 * Implements the same socket calls on Winsock, with WSAGetLastError codes worded by Cause. A
 * Handle holds the SOCKET value, and Sock casts it back. The lookup, OpenStream and LocalHost call
 * Started first; connect, send and receive work on a socket that OpenStream made. Send and Receive
 * move at most 1 MiB per call, so the count fits the int that Winsock takes. SigpipeGuard does
 * nothing here.
 */
#include "platform/Socket.h"

#include "platform/Utf16.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

namespace net {

namespace {

// Winsock is started once, on the first socket call, and stays up.
bool Started(std::string& cause) {
    // The function-local static runs WSAStartup once, thread-safely; its result, success or
    // failure, is kept for every later call, so a failed start is never tried again.
    static const int rc = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    // Every call that finds a failed start sets cause; success leaves cause untouched.
    if (rc != 0) cause = "Winsock does not start: " + WindowsErrorWords(static_cast<unsigned long>(rc));
    return rc == 0;
}

std::string Cause(int error) {
    switch (error) {
    case WSAECONNREFUSED: return "connection refused";
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH: return "no route to host";
    case WSAETIMEDOUT: return "connection timed out";
    case WSAECONNRESET: return "connection reset by the server";
    case WSAECONNABORTED:
    case WSAESHUTDOWN: return "connection closed by the server";
    default: return WindowsErrorWords(static_cast<unsigned long>(error));
    }
}

SOCKET Sock(Handle s) { return static_cast<SOCKET>(s); }

} // namespace

std::string LastCause() { return Cause(WSAGetLastError()); }

bool LookUpIPv4(const std::string& host, uint32_t& address, std::string& cause) {
    if (!Started(cause)) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0 || !result) {
        // On Windows getaddrinfo returns a Winsock error code, so Cause words it like any other
        // socket error.
        cause = "host not found (" + Cause(rc) + ")";
        return false;
    }
    address = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(result);
    return true;
}

bool IsIPv4Literal(const std::string& text) {
    in_addr v4;
    return inet_pton(AF_INET, text.c_str(), &v4) == 1;
}

Handle OpenStream(std::string& cause) {
    if (!Started(cause)) {
        // Started has already put its words in cause; they get the same prefix as a failed
        // WSASocketW.
        cause = "no socket: " + cause;
        return kNone;
    }
    // WSA_FLAG_NO_HANDLE_INHERIT: programs started later do not keep it.
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        cause = "no socket: " + LastCause();
        return kNone;
    }
    u_long nonBlocking = 1;
    // With FIONBIO set to 1, later calls on the socket return at once, and a connect answers
    // WSAEWOULDBLOCK.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    return static_cast<Handle>(s);
}

Status StartConnect(Handle s, uint32_t address, uint16_t port, std::string& cause) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = address;
    if (::connect(Sock(s), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) return Status::Ok;
    const int err = WSAGetLastError();
    // A non-blocking connect still under way answers WSAEWOULDBLOCK; both codes become WouldBlock,
    // so the caller waits for writing and then asks ConnectResult.
    if (err == WSAEWOULDBLOCK || err == WSAEINPROGRESS) return Status::WouldBlock;
    cause = Cause(err);
    return Status::Failed;
}

bool ConnectResult(Handle s, std::string& cause) {
    int err = 0;
    int len = sizeof err;
    // SO_ERROR gives the connect's outcome, 0 when it succeeded; a failing getsockopt gives its
    // own error instead.
    if (::getsockopt(Sock(s), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) != 0)
        err = WSAGetLastError();
    if (err != 0) cause = Cause(err);
    return err == 0;
}

bool Wait(Handle s, bool forWrite, int waitMs) {
    WSAPOLLFD p{};
    p.fd = Sock(s);
    p.events = forWrite ? POLLWRNORM : POLLRDNORM;
    // A refused connect shows as an error on the socket, not as writable.
    const int rc = WSAPoll(&p, 1, waitMs);
    // Any event counts, an error on the socket as well, so true does not mean the connect worked;
    // ConnectResult tells. A time-out (0) or an error (-1) gives false.
    return rc > 0;
}

Status Send(Handle s, const char* data, size_t size, size_t& n, std::string& cause) {
    // At most 1 << 20 bytes (1,048,576) go per call: with size 3,000,000, one call sends no more
    // than 1,048,576, and n tells how many went.
    const int chunk = static_cast<int>(std::min<size_t>(size, 1 << 20));
    const int r = ::send(Sock(s), data, chunk, 0);
    if (r >= 0) {
        n = static_cast<size_t>(r);
        return Status::Ok;
    }
    const int err = WSAGetLastError();
    if (err == WSAEWOULDBLOCK) return Status::WouldBlock;
    cause = Cause(err);
    return Status::Failed;
}

Status Receive(Handle s, char* buf, size_t max, size_t& n, std::string& cause) {
    n = 0;
    const int r = ::recv(Sock(s), buf, static_cast<int>(std::min<size_t>(max, 1 << 20)), 0);
    if (r > 0) {
        n = static_cast<size_t>(r);
        return Status::Ok;
    }
    // 0 from recv is the peer's orderly close.
    if (r == 0) return Status::Closed;
    const int err = WSAGetLastError();
    if (err == WSAEWOULDBLOCK) return Status::WouldBlock;
    cause = Cause(err);
    return Status::Failed;
}

void Close(Handle s) {
    if (s != kNone) ::closesocket(Sock(s));
}

bool LocalHost(std::string& host, std::string& address, std::string& error) {
    if (!Started(error)) return false;
    char name[256] = {};
    // The buffer is one byte larger than the size passed, so the name ends in a zero even at full
    // length.
    if (::gethostname(name, sizeof name - 1) == 0) host = name;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* result = nullptr;
    // An empty name skips the lookup and takes WSAHOST_NOT_FOUND, which the branch below words as
    // Host not found.
    const int rc = host.empty() ? WSAHOST_NOT_FOUND : ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0) {
        if (rc == WSAHOST_NOT_FOUND)
            error = "Host not found";
        else if (rc == WSANO_DATA)
            error = "No data record found";
        else
            error = std::to_string(rc);
        return false;
    }
    // The canonical name from AI_CANONNAME replaces the machine name.
    if (result->ai_canonname) host = result->ai_canonname;
    // Each IPv4 entry overwrites address, so the last one listed is returned.
    for (const addrinfo* a = result; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, dotted, sizeof dotted);
        address = dotted;
    }
    ::freeaddrinfo(result);
    return true;
}

} // namespace net

// Windows raises no signal for a write to a closed connection.
SigpipeGuard::SigpipeGuard() {}
SigpipeGuard::~SigpipeGuard() {}
