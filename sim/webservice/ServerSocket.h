#pragma once
// The system calls of the loopback servers (the web service engine and the
// tests' capture server), on POSIX sockets or Winsock: listening, accepting,
// waiting with a wake-up signal, and the few socket options they set. The
// sends and receives are the client's (platform/Socket.h), which serve a
// blocking socket just as well.
#include "platform/Socket.h"

#include <cstdint>
#include <string>

namespace serversocket {

using net::Handle;
using net::kNone;

// A non-blocking socket listening on 127.0.0.1:port (0 picks a free port),
// not inherited by started programs; bound gets the port taken. kNone with
// cause set when the port cannot be had.
Handle Listen(uint16_t port, uint16_t& bound, std::string& cause);

// One waiting connection as a blocking socket, not inherited; peer gets its
// address as digits. kNone when there was none after all.
Handle Accept(Handle listener, std::string& peer);

// Waits at most timeoutMs (-1: without end) until s can be read (or
// written): 1 ready, 0 timed out, -1 error or wake readable (it stays so
// once raised). wake may be kNone.
int Wait(Handle s, bool forWrite, Handle wake, int timeoutMs);

void SetBlocking(Handle s, bool blocking);
// Send and receive time-outs of a blocking socket; a value below 1 leaves
// that one as it is.
void SetTimeouts(Handle s, int sendMs, int receiveMs);
// A send buffer large enough for a whole reply (below 1: the system's), and
// no send delay.
void SetReplyBuffers(Handle s, int sendBuffer);
// Tells the peer nothing more comes.
void ShutdownWrite(Handle s);
// Makes the socket's close a reset (RST) instead of an orderly end.
void ResetOnClose(Handle s);

// Wakes the waits of a server at once: once raised, its read side stays
// readable. A pipe on POSIX, a connected loopback socket pair on Windows.
class WakeSignal {
public:
    WakeSignal() = default;
    ~WakeSignal() { Close(); }
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    bool Open(std::string& cause);
    void Raise();
    Handle ReadSide() const { return read_; }
    void Close();

private:
    Handle read_ = kNone;
    Handle write_ = kNone;
};

} // namespace serversocket
