/*
 * Implements the socket calls on POSIX: errno values become short causes, names resolve to IPv4
 * through getaddrinfo, and each non-blocking call answers Ok, WouldBlock, Closed or Failed. A
 * Handle is the file descriptor widened to intptr_t, and Fd narrows it back. A connect goes
 * StartConnect, then Wait for writing, then ConnectResult. SigpipeGuard blocks SIGPIPE on its
 * thread and, when it ends, takes a SIGPIPE raised meanwhile before it restores the old mask.
 */
#include "platform/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

std::string Cause(int error) {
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

int Fd(Handle s) { return static_cast<int>(s); }

} // namespace

// Reads errno, so it must come straight after the failing call.
std::string LastCause() { return Cause(errno); }

bool LookUpIPv4(const std::string& host, uint32_t& address, std::string& cause) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0 || !result) {
        cause = "host not found (" + std::string(gai_strerror(rc)) + ")";
        return false;
    }
    // Only the first result is used; with the AF_INET hint it is a sockaddr_in whose address is
    // already in network order.
    address = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(result);
    return true;
}

bool IsIPv4Literal(const std::string& text) {
    in_addr v4;
    return inet_pton(AF_INET, text.c_str(), &v4) == 1;
}

Handle OpenStream(std::string& cause) {
    // Both flags are set when the socket is made: no started program inherits the descriptor, and
    // calls on it return at once instead of blocking.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) cause = std::string("no socket: ") + std::strerror(errno);
    return fd < 0 ? kNone : fd;
}

Status StartConnect(Handle s, uint32_t address, uint16_t port, std::string& cause) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = address;
    if (::connect(Fd(s), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) return Status::Ok;
    // EINTR counts as under way too: an interrupted connect carries on by itself, and
    // ConnectResult reads its outcome.
    if (errno == EINPROGRESS || errno == EINTR) return Status::WouldBlock;
    cause = Cause(errno);
    return Status::Failed;
}

bool ConnectResult(Handle s, std::string& cause) {
    int err = 0;
    socklen_t len = sizeof err;
    // SO_ERROR holds the connect's error, 0 on success; if getsockopt itself fails, its own errno
    // becomes the cause.
    if (::getsockopt(Fd(s), SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) cause = Cause(err);
    return err == 0;
}

bool Wait(Handle s, bool forWrite, int waitMs) {
    pollfd p{Fd(s), static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    for (;;) {
        // A signal restarts the poll with the whole waitMs; a time-out or an error gives false.
        const int rc = ::poll(&p, 1, waitMs);
        if (rc < 0 && errno == EINTR) continue;
        return rc > 0;
    }
}

Status Send(Handle s, const char* data, size_t size, size_t& n, std::string& cause) {
    for (;;) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE; n
        // may be less than size.
        const ssize_t r = ::send(Fd(s), data, size, MSG_NOSIGNAL);
        if (r >= 0) {
            n = static_cast<size_t>(r);
            return Status::Ok;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Status::WouldBlock;
        cause = Cause(errno);
        return Status::Failed;
    }
}

Status Receive(Handle s, char* buf, size_t max, size_t& n, std::string& cause) {
    n = 0;
    for (;;) {
        const ssize_t r = ::recv(Fd(s), buf, max, 0);
        if (r > 0) {
            n = static_cast<size_t>(r);
            return Status::Ok;
        }
        // 0 from recv is the peer's orderly close.
        if (r == 0) return Status::Closed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Status::WouldBlock;
        cause = Cause(errno);
        return Status::Failed;
    }
}

void Close(Handle s) {
    if (s != kNone) ::close(Fd(s));
}

bool LocalHost(std::string& host, std::string& address, std::string& error) {
    char name[128] = {};
    if (::gethostname(name, sizeof name - 1) == 0) host = name;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* result = nullptr;
    // Without a name the lookup is skipped and reported as Host not found.
    const int rc = host.empty() ? EAI_NONAME : ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0) {
        if (rc == EAI_NONAME)
            error = "Host not found";
        else if (rc == EAI_NODATA)
            error = "No data record found";
        else
            error = std::to_string(rc);
        return false;
    }
    // AI_CANONNAME puts the canonical name on the first entry, and it replaces the machine name.
    if (result->ai_canonname) host = result->ai_canonname;
    // Each IPv4 entry overwrites address, so the last one listed is returned.
    for (const addrinfo* a = result; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, dotted,
                    sizeof dotted);
        address = dotted;
    }
    ::freeaddrinfo(result);
    return true;
}

} // namespace net

SigpipeGuard::SigpipeGuard() {
    // old_ is raw bytes; the assert proves a sigset_t fits in it.
    static_assert(sizeof(sigset_t) <= sizeof old_);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // Remembered so that the destructor takes only a SIGPIPE that became pending while the guard
    // lived.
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
        // A zero time-out takes the pending signal without waiting; only EINTR retries.
        while (sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    // The mask comes back last: restoring it first would deliver the pending SIGPIPE.
    pthread_sigmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(old_), nullptr);
}
