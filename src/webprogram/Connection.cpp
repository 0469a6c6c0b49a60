#include "webprogram/Connection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int Deadline::LeftMs() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

std::string SocketCause(int error) {
    switch (error) {
    case ECONNREFUSED: return "connection refused";
    case EHOSTUNREACH:
    case ENETUNREACH: return "no route to host";
    case ETIMEDOUT: return "connection timed out";
    case ECONNRESET: return "connection reset by the server";
    case EPIPE: return "connection closed by the server";
    default: return std::strerror(error);
    }
}

SigpipeGuard::SigpipeGuard() {
    static_assert(sizeof(sigset_t) <= sizeof old_);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, reinterpret_cast<sigset_t*>(old_));
}

SigpipeGuard::~SigpipeGuard() {
    // A SIGPIPE raised meanwhile is taken here, so it never reaches the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
        timespec none{0, 0};
        while (sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(old_), nullptr);
}

Connection::~Connection() {
    if (fd_ >= 0) ::close(fd_);
}

bool Connection::WaitFor(short events, int waitMs) {
    pollfd p{fd_, events, 0};
    for (;;) {
        const int rc = ::poll(&p, 1, waitMs);
        if (rc < 0 && errno == EINTR) continue;
        return rc > 0;
    }
}

bool Connection::Open(const std::string& host, uint16_t port, int connectTimeoutMs, const Deadline& deadline,
                      std::string& cause) {
    // An unknown host fails here: connecting to 0.0.0.0 would reach this machine.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = host.empty() ? EAI_NONAME : ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0 || !result) {
        cause = host.empty() ? "no host in the address" : "host not found (" + std::string(gai_strerror(rc)) + ")";
        return false;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
    ::freeaddrinfo(result);

    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) {
        cause = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    // A host that drops the connection attempt silently must not hold the
    // program for the system's two-minute connect limit.
    const int waitMs = std::min(connectTimeoutMs, deadline.LeftMs());
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) {
            cause = SocketCause(errno);
            return false;
        }
        if (!WaitFor(POLLOUT, waitMs)) {
            cause = "no connection within " + std::to_string(waitMs) + " ms";
            return false;
        }
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err != 0) {
            cause = SocketCause(err);
            return false;
        }
    }
    return true;
}

bool Connection::Send(std::string_view piece, int waitMs, std::string& cause) {
    while (!piece.empty()) {
        const ssize_t n = ::send(fd_, piece.data(), piece.size(), MSG_NOSIGNAL);
        if (n > 0) {
            piece.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A server that stops reading is a server that stopped answering.
            if (waitMs > 0 && WaitFor(POLLOUT, waitMs)) continue;
            cause = "the server stopped taking the request";
            return false;
        }
        cause = "sending the request failed: " + SocketCause(errno);
        return false;
    }
    return true;
}

Connection::Got Connection::Receive(char* buf, size_t max, int waitMs, size_t& n, std::string& cause) {
    n = 0;
    for (;;) {
        const ssize_t r = ::recv(fd_, buf, max, 0);
        if (r > 0) {
            n = static_cast<size_t>(r);
            return Got::Data;
        }
        if (r == 0) return Got::Closed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (waitMs <= 0 || !WaitFor(POLLIN, waitMs)) return Got::TimedOut;
            continue;
        }
        cause = SocketCause(errno);
        return Got::Failed;
    }
}
