#pragma once
// TCP sockets for the HTTP client, on the system's own interface (POSIX
// sockets or Winsock). Every call is non-blocking; a failure comes back as
// a short cause in plain words ("connection refused", "no route to host").
#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

// A socket of the system's kind; kNone when there is none.
using Handle = std::intptr_t;
inline constexpr Handle kNone = -1;

enum class Status { Ok, WouldBlock, Closed, Failed };

// The IPv4 address of host (network order), looked up; false with cause set.
// With waitMs 0 or more the answer must come within that time: the lookup
// runs on a worker that is left to finish on its own when the time is up
// (the system's resolver has no time limit of its own to give).
bool ResolveIPv4(const std::string& host, uint32_t& address, std::string& cause, int waitMs = -1);
// The system's own lookup, without a time limit (each platform's side).
bool LookUpIPv4(const std::string& host, uint32_t& address, std::string& cause);
// Replaces the lookup ResolveIPv4 runs (tests stand in a slow resolver);
// returns the one before. nullptr restores the system's.
using LookUpFunction = bool (*)(const std::string& host, uint32_t& address, std::string& cause);
LookUpFunction SetLookUpForTests(LookUpFunction lookUp);

// True when text is an IPv4 address written as digits.
bool IsIPv4Literal(const std::string& text);

// A non-blocking stream socket, not inherited by started programs.
Handle OpenStream(std::string& cause);

// Starts a connect: Ok when connected at once, WouldBlock while under way
// (wait for writing, then ask ConnectResult), Failed with cause set.
Status StartConnect(Handle s, uint32_t address, uint16_t port, std::string& cause);
// The outcome of a connect that was under way; false with cause set.
bool ConnectResult(Handle s, std::string& cause);

// Waits at most waitMs until the socket can be read (or written).
bool Wait(Handle s, bool forWrite, int waitMs);

// One send / receive; n is the count moved with Ok. A receive answers
// Closed when the peer closed, a send never raises a signal.
Status Send(Handle s, const char* data, size_t size, size_t& n, std::string& cause);
Status Receive(Handle s, char* buf, size_t max, size_t& n, std::string& cause);

void Close(Handle s);

// This machine's name and one of its IPv4 addresses as digits; false with
// error set ("Host not found", "No data record found", or a code).
bool LocalHost(std::string& host, std::string& address, std::string& error);

// The cause words of the last failed socket call of this thread.
std::string LastCause();

} // namespace net

// Keeps a broken connection from ending the program while it lives: on POSIX
// SIGPIPE is held off this thread (TLS writes through the socket itself,
// without MSG_NOSIGNAL); Windows raises no such signal.
class SigpipeGuard {
public:
    SigpipeGuard();
    ~SigpipeGuard();
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;

private:
    unsigned char old_[128]; // the thread's previous signal mask (a sigset_t)
    bool pendingBefore_ = false;
};
