#pragma once
// Raw loopback connections for tests that need to misbehave as a client or
// watch exactly what the server puts on the wire (POSIX sockets or Winsock).
#include "platform/Socket.h"
#include "webservice/ServerSocket.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sockettest {

using Socket = net::Handle;

// A blocking connection to 127.0.0.1:port; a negative value when refused.
inline Socket Connect(uint16_t port) {
    std::string cause;
    Socket s = net::OpenStream(cause);
    if (s == net::kNone) return net::kNone;
    const unsigned char loopback[4] = {127, 0, 0, 1}; // network order
    uint32_t address;
    std::memcpy(&address, loopback, sizeof address);
    const net::Status started = net::StartConnect(s, address, port, cause);
    if (started == net::Status::Failed ||
        (started == net::Status::WouldBlock && (!net::Wait(s, true, 5000) || !net::ConnectResult(s, cause)))) {
        net::Close(s);
        return net::kNone;
    }
    serversocket::SetBlocking(s, true);
    return s;
}

inline void Close(Socket s) { net::Close(s); }
inline void ShutdownWrite(Socket s) { serversocket::ShutdownWrite(s); }

// Sends what it can of text; the count sent.
inline size_t Send(Socket s, const std::string& text) {
    size_t off = 0;
    while (off < text.size()) {
        size_t n = 0;
        std::string cause;
        if (net::Send(s, text.data() + off, text.size() - off, n, cause) != net::Status::Ok || n == 0) break;
        off += n;
    }
    return off;
}

// One receive after at most timeoutMs of waiting: the bytes, or "" when the
// peer closed, failed or stayed quiet (closed tells which).
inline std::string ReceiveSome(Socket s, int timeoutMs, bool* closed = nullptr) {
    if (closed) *closed = false;
    if (serversocket::Wait(s, false, net::kNone, timeoutMs) != 1) return {};
    char buf[4096];
    size_t n = 0;
    std::string cause;
    if (net::Receive(s, buf, sizeof buf, n, cause) != net::Status::Ok) {
        if (closed) *closed = true;
        return {};
    }
    return std::string(buf, n);
}

// Everything until the peer closes (or timeoutMs of silence); pieces gets the
// size of every receive.
inline std::string ReadAll(Socket s, int timeoutMs = 3000, std::vector<size_t>* pieces = nullptr) {
    std::string out;
    for (;;) {
        const std::string piece = ReceiveSome(s, timeoutMs);
        if (piece.empty()) break;
        out += piece;
        if (pieces) pieces->push_back(piece.size());
    }
    return out;
}

// One whole exchange: connect, send, read to the close.
inline std::string Exchange(uint16_t port, const std::string& request) {
    Socket s = Connect(port);
    if (s == net::kNone) return "<no connection>";
    Send(s, request);
    std::string reply = ReadAll(s);
    Close(s);
    return reply;
}

inline std::string BodyOf(const std::string& response) {
    size_t p = response.find("\r\n\r\n");
    return p == std::string::npos ? std::string() : response.substr(p + 4);
}

} // namespace sockettest
