#include "webprogram/Connection.h"

#include <algorithm>

int Deadline::LeftMs() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

Connection::~Connection() { net::Close(fd_); }

bool Connection::WaitFor(bool forWrite, int waitMs) { return net::Wait(fd_, forWrite, waitMs); }

bool Connection::Open(const std::string& host, uint16_t port, int connectTimeoutMs, const Deadline& deadline,
                      std::string& cause) {
    // An unknown host fails here: connecting to 0.0.0.0 would reach this machine.
    if (host.empty()) {
        cause = "no host in the address";
        return false;
    }
    uint32_t address = 0;
    // The lookup is part of the exchange: a resolver that does not answer
    // is held to the deadline like a server that does not.
    if (!net::ResolveIPv4(host, address, cause, deadline.LeftMs())) return false;

    fd_ = net::OpenStream(cause);
    if (fd_ == net::kNone) return false;
    // A host that drops the connection attempt silently must not hold the
    // program for the system's two-minute connect limit.
    const int waitMs = std::min(connectTimeoutMs, deadline.LeftMs());
    switch (net::StartConnect(fd_, address, port, cause)) {
    case net::Status::Ok: return true;
    case net::Status::WouldBlock: break;
    default: return false;
    }
    if (!WaitFor(true, waitMs)) {
        cause = "no connection within " + std::to_string(waitMs) + " ms";
        return false;
    }
    return net::ConnectResult(fd_, cause);
}

bool Connection::Send(std::string_view piece, int waitMs, std::string& cause) {
    while (!piece.empty()) {
        size_t n = 0;
        std::string why;
        switch (net::Send(fd_, piece.data(), piece.size(), n, why)) {
        case net::Status::Ok:
            piece.remove_prefix(n);
            continue;
        case net::Status::WouldBlock:
            // A server that stops reading is a server that stopped answering.
            if (waitMs > 0 && WaitFor(true, waitMs)) continue;
            cause = "the server stopped taking the request";
            return false;
        default:
            cause = "sending the request failed: " + why;
            return false;
        }
    }
    return true;
}

Connection::Got Connection::Receive(char* buf, size_t max, int waitMs, size_t& n, std::string& cause) {
    for (bool waited = false;;) {
        switch (net::Receive(fd_, buf, max, n, cause)) {
        case net::Status::Ok: return Got::Data;
        case net::Status::Closed: return Got::Closed;
        case net::Status::WouldBlock:
            // A wait that ran out is followed by one more read: bytes that
            // came while the program was stopped or asleep are taken.
            if (waited || waitMs <= 0) return Got::TimedOut;
            waited = !WaitFor(false, waitMs);
            continue;
        default: return Got::Failed;
        }
    }
}
