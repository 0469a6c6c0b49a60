#pragma once
// Raw loopback connections for tests that need to misbehave as a client or
// watch exactly what the server puts on the wire.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sockettest {

inline int Connect(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline void Send(int fd, const std::string& text) {
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::send(fd, text.data() + off, text.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;
        off += static_cast<size_t>(n);
    }
}

// Everything until the peer closes (or timeoutMs of silence); pieces gets the
// size of every receive.
inline std::string ReadAll(int fd, int timeoutMs = 3000, std::vector<size_t>* pieces = nullptr) {
    std::string out;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) break;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (pieces) pieces->push_back(static_cast<size_t>(n));
    }
    return out;
}

// One whole exchange: connect, send, read to the close.
inline std::string Exchange(uint16_t port, const std::string& request) {
    int fd = Connect(port);
    if (fd < 0) return "<no connection>";
    Send(fd, request);
    std::string reply = ReadAll(fd);
    ::close(fd);
    return reply;
}

inline std::string BodyOf(const std::string& response) {
    size_t p = response.find("\r\n\r\n");
    return p == std::string::npos ? std::string() : response.substr(p + 4);
}

} // namespace sockettest
