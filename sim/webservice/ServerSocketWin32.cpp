/*
 * Winsock side of the server socket calls, where handles hold SOCKET values. Accept makes each
 * connection blocking and not inherited itself, since accept gives it the listener's ways, and
 * Wait uses WSAPoll on the socket and the wake socket. WakeSignal is a connected loopback pair
 * made through a short-lived listener on a free port. Raise sends one byte on the writing end that
 * is never received, so the reading end stays readable.
 */
#include "webservice/ServerSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

namespace serversocket {

namespace {

SOCKET Sock(Handle s) { return static_cast<SOCKET>(s); }

} // namespace

Handle Listen(uint16_t port, uint16_t& bound, std::string& cause) {
    // Winsock started, non-blocking, not inherited.
    const Handle s = net::OpenStream(cause);
    if (s == kNone) return kNone;
    // No other socket may bind this port beside ours (Windows lets one with
    // SO_REUSEADDR do so otherwise).
    BOOL one = TRUE;
    ::setsockopt(Sock(s), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&one), sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // loopback only, never outside
    // Winsock's getsockname takes an int length.
    int len = sizeof addr;
    if (::bind(Sock(s), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(Sock(s), 128) != 0 ||
        ::getsockname(Sock(s), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // The cause is taken before Close, so closing cannot change the error reported.
        cause = net::LastCause();
        net::Close(s);
        return kNone;
    }
    bound = ntohs(addr.sin_port);
    return s;
}

Handle Accept(Handle listener, std::string& peer) {
    sockaddr_in addr{};
    int len = sizeof addr;
    const SOCKET s = ::accept(Sock(listener), reinterpret_cast<sockaddr*>(&addr), &len);
    // Also the result when nothing is waiting on the non-blocking listener.
    if (s == INVALID_SOCKET) return kNone;
    // An accepted socket takes the listener's ways: made blocking and kept
    // from started programs here.
    ::SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    SetBlocking(static_cast<Handle>(s), true);
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
    peer = text;
    return static_cast<Handle>(s);
}

int Wait(Handle s, bool forWrite, Handle wake, int timeoutMs) {
    // p[1] is filled even for kNone, but then only one entry goes to WSAPoll, and the wake test
    // below also checks wake itself.
    WSAPOLLFD p[2] = {};
    p[0].fd = Sock(s);
    p[0].events = forWrite ? POLLWRNORM : POLLRDNORM;
    p[1].fd = Sock(wake);
    p[1].events = POLLRDNORM;
    const int r = ::WSAPoll(p, wake == kNone ? 1 : 2, timeoutMs);
    // POLLHUP counts too: if the wake pair's other end is gone, every wait ends as well.
    if (r == SOCKET_ERROR || (wake != kNone && (p[1].revents & (POLLRDNORM | POLLHUP)))) return -1;
    return r == 0 ? 0 : 1;
}

void SetBlocking(Handle s, bool blocking) {
    // FIONBIO takes 1 for non-blocking, so the value is the inverse of blocking.
    u_long nonBlocking = blocking ? 0 : 1;
    ::ioctlsocket(Sock(s), FIONBIO, &nonBlocking);
}

void SetTimeouts(Handle s, int sendMs, int receiveMs) {
    // Winsock takes milliseconds.
    if (sendMs > 0) {
        const DWORD ms = static_cast<DWORD>(sendMs);
        ::setsockopt(Sock(s), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    }
    if (receiveMs > 0) {
        const DWORD ms = static_cast<DWORD>(receiveMs);
        ::setsockopt(Sock(s), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    }
}

void SetReplyBuffers(Handle s, int sendBuffer) {
    if (sendBuffer > 0)
        ::setsockopt(Sock(s), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer), sizeof sendBuffer);
    BOOL one = TRUE;
    ::setsockopt(Sock(s), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
}

void ShutdownWrite(Handle s) { ::shutdown(Sock(s), SD_SEND); }

void ResetOnClose(Handle s) {
    const linger l{1, 0};
    ::setsockopt(Sock(s), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l);
}

// Windows has no pipe that WSAPoll can wait on: a loopback connection to
// itself serves instead.
bool WakeSignal::Open(std::string& cause) {
    Close();
    cause.clear();
    // Port 0 lets the system pick a free loopback port for the pair.
    uint16_t port = 0;
    const Handle listener = Listen(0, port, cause);
    if (listener == kNone) {
        cause = "no wake-up pair: " + cause;
        return false;
    }
    Handle writer = net::OpenStream(cause);
    Handle reader = kNone;
    // The writer connects without blocking, and any status but Failed goes on; the listener
    // turning readable within 5 s means a connection is queued.
    if (writer != kNone && net::StartConnect(writer, htonl(INADDR_LOOPBACK), port, cause) != net::Status::Failed &&
        Wait(listener, false, kNone, 5000) == 1) {
        sockaddr_in from{}, mine{};
        int fromLen = sizeof from, mineLen = sizeof mine;
        const SOCKET s = ::accept(Sock(listener), reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (s != INVALID_SOCKET) {
            reader = static_cast<Handle>(s);
            ::SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
            // Only our own end is taken, never another program's that came first.
            const bool ours = ::getsockname(Sock(writer), reinterpret_cast<sockaddr*>(&mine), &mineLen) == 0 &&
                              from.sin_port == mine.sin_port && from.sin_addr.s_addr == mine.sin_addr.s_addr;
            // The accepted end is kept only if it is the writer's, the writer turns writable
            // within 5 s and its connect reports success; otherwise the reader is closed and cause
            // says why.
            if (!ours || Wait(writer, true, kNone, 5000) != 1 || !net::ConnectResult(writer, cause)) {
                if (!ours) cause = "another program connected first";
                net::Close(reader);
                reader = kNone;
            }
        } else {
            cause = net::LastCause();
        }
    } else if (writer != kNone && cause.empty()) {
        cause = "its connection did not come";
    }
    // The listener only serves to make the pair and is closed on every path.
    net::Close(listener);
    if (reader == kNone) {
        net::Close(writer);
        cause = "no wake-up pair: " + cause;
        return false;
    }
    // The accepted socket is the reading end and the connecting one the writing end.
    read_ = reader;
    write_ = writer;
    return true;
}

void WakeSignal::Raise() {
    if (write_ == kNone) return;
    const char c = 1;
    ::send(Sock(write_), &c, 1, 0);
}

void WakeSignal::Close() {
    for (Handle* h : {&read_, &write_}) {
        // Both handles are set to kNone, so a later Close or the destructor finds nothing left to
        // close.
        net::Close(*h);
        *h = kNone;
    }
}

} // namespace serversocket
