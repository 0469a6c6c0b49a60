#pragma once
// One TCP connection of the HTTP client, opened for one exchange: connect
// within a time limit, send whole pieces, receive with a wait limit. Every
// failure comes back as a short cause in plain words ("connection refused",
// "no route to host") for the user's message.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Socket.h"

// The time left of one exchange.
class Deadline {
public:
    explicit Deadline(int ms) : ms_(ms), end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    int TotalMs() const { return ms_; }
    // Milliseconds left, never below 0.
    int LeftMs() const;
    bool Passed() const { return LeftMs() == 0; }

private:
    int ms_;
    std::chrono::steady_clock::time_point end_;
};

class Connection {
public:
    Connection() = default;
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Looks the host up and connects within connectTimeoutMs and the
    // deadline. False with cause set.
    bool Open(const std::string& host, uint16_t port, int connectTimeoutMs, const Deadline& deadline,
              std::string& cause);

    // Sends all of piece, waiting at most waitMs whenever the server takes
    // nothing; false with cause set.
    virtual bool Send(std::string_view piece, int waitMs, std::string& cause);

    enum class Got { Data, Closed, TimedOut, Failed };
    // Waits at most waitMs for bytes; n is the count received with Data.
    virtual Got Receive(char* buf, size_t max, int waitMs, size_t& n, std::string& cause);

    net::Handle fd() const { return fd_; }

protected:
    // Waits until the socket can be read (or written); false on time-out.
    bool WaitFor(bool forWrite, int waitMs);
    net::Handle fd_ = net::kNone;
};

