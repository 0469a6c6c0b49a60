/*
 * POSIX side of the server socket calls, where handles are file descriptors. Connections come from
 * accept4 as blocking, close-on-exec sockets, and Wait polls the socket together with the wake
 * pipe's read end. WakeSignal is a close-on-exec pipe whose written byte is never read, so every
 * later Wait that includes it ends at once with -1.
 */
#include "webservice/ServerSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace serversocket {

namespace {

int Fd(Handle s) { return static_cast<int>(s); }

} // namespace

// bind, listen and getsockname run in that order and stop at the first failure; getsockname
// reports the port the system chose when port is 0.
Handle Listen(uint16_t port, uint16_t& bound, std::string& cause) {
    const Handle fd = net::OpenStream(cause);
    if (fd == kNone) return kNone;
    // A port left in TIME_WAIT by a stopped server can be taken again at once.
    int one = 1;
    ::setsockopt(Fd(fd), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // loopback only, never outside
    socklen_t len = sizeof addr;
    if (::bind(Fd(fd), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(Fd(fd), 128) != 0 ||
        ::getsockname(Fd(fd), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // The cause is taken before Close, so closing cannot replace the error being reported.
        cause = net::LastCause();
        net::Close(fd);
        return kNone;
    }
    bound = ntohs(addr.sin_port);
    return fd;
}

Handle Accept(Handle listener, std::string& peer) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    // Without SOCK_NONBLOCK: the connection is blocking, whatever the listener is.
    const int fd = ::accept4(Fd(listener), reinterpret_cast<sockaddr*>(&addr), &len, SOCK_CLOEXEC);
    // On the non-blocking listener this also covers the case of no connection waiting.
    if (fd < 0) return kNone;
    // Starts empty, so peer is empty if the address cannot be written.
    char text[INET_ADDRSTRLEN] = "";
    ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
    peer = text;
    return fd;
}

int Wait(Handle s, bool forWrite, Handle wake, int timeoutMs) {
    pollfd p[2] = {{Fd(s), static_cast<short>(forWrite ? POLLOUT : POLLIN), 0}, {Fd(wake), POLLIN, 0}};
    // Without a wake handle only p[0] goes to poll and p[1].revents stays 0, so the wake test
    // below cannot fire.
    const nfds_t count = wake == kNone ? 1 : 2;
    for (;;) {
        const int r = ::poll(p, count, timeoutMs);
        if (r < 0 && errno == EINTR) continue;
        // The wake wins: when both the socket and the wake are readable, the result is -1.
        if (r < 0 || (p[1].revents & POLLIN)) return -1;
        return r == 0 ? 0 : 1;
    }
}

void SetBlocking(Handle s, bool blocking) {
    // Reads the flags first so that only O_NONBLOCK changes; if reading them fails, nothing is
    // set.
    const int flags = ::fcntl(Fd(s), F_GETFL);
    if (flags >= 0) ::fcntl(Fd(s), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

void SetTimeouts(Handle s, int sendMs, int receiveMs) {
    if (sendMs > 0) {
        // Milliseconds split into seconds and microseconds: 2500 gives 2 s and 500000 µs.
        timeval tv{sendMs / 1000, (sendMs % 1000) * 1000};
        ::setsockopt(Fd(s), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }
    if (receiveMs > 0) {
        timeval tv{receiveMs / 1000, (receiveMs % 1000) * 1000};
        ::setsockopt(Fd(s), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
}

void SetReplyBuffers(Handle s, int sendBuffer) {
    if (sendBuffer > 0) ::setsockopt(Fd(s), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    int one = 1;
    ::setsockopt(Fd(s), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void ShutdownWrite(Handle s) { ::shutdown(Fd(s), SHUT_WR); }

void ResetOnClose(Handle s) {
    // Linger on with zero time: close drops unsent data and sends a reset.
    const linger l{1, 0};
    ::setsockopt(Fd(s), SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

bool WakeSignal::Open(std::string& cause) {
    Close();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        cause = std::string("no wake-up pipe: ") + std::strerror(errno);
        return false;
    }
    read_ = fds[0];
    write_ = fds[1];
    return true;
}

void WakeSignal::Raise() {
    if (write_ == kNone) return;
    const char c = 1;
    (void)!::write(Fd(write_), &c, 1);
}

void WakeSignal::Close() {
    // Each handle is set to kNone after closing, so a second Close, such as the destructor's after
    // an explicit one, closes nothing again.
    for (Handle* h : {&read_, &write_}) {
        if (*h != kNone) ::close(Fd(*h));
        *h = kNone;
    }
}

} // namespace serversocket
