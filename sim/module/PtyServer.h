#pragma once
// Serves a simulated module on a pseudo-terminal: the PC opens the slave side
// like a serial port, the module answers on the master side.
#include "ModuleSim.h"

#include <csignal>
#include <functional>
#include <string>

// How replies travel back. At wire speed the module answers after its
// turnaround, every byte takes its 10 bits at the baud rate (the request's
// bytes too, before the module can act on them), and the USB adapter hands
// the bytes on in small pieces as they complete.
struct WireOptions {
    bool instant = false;   // the whole reply at once, as soon as it is made
    int turnaroundMs = 3;
    int baud = 19200;
    int pieceBytes = 8;     // what the adapter hands on at a time
};

class PtyServer {
public:
    PtyServer() = default;
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal in raw mode; false with a message on failure.
    bool Open(std::string& error);
    const std::string& slavePath() const { return slavePath_; }

    // The cable pulled: the pseudo-terminal is gone (the PC's open line hangs
    // up) until Open makes a new one. Replies still on their way are lost.
    void Unplug();
    bool plugged() const { return master_ >= 0; }

    // Answers requests until stop becomes non-zero. afterChange runs whenever
    // the module took a write (to save its state); onReply, when set, sees
    // every piece of bytes sent back (echo and replies) as it goes out.
    // onTick, when set, runs about every 50 ms (to plug and unplug).
    void Serve(ModuleSim& module, const volatile sig_atomic_t& stop,
               const std::function<void()>& afterChange,
               const std::function<void(const std::vector<uint8_t>&)>& onReply = {},
               const std::function<void()>& onTick = {});

    WireOptions wire;

private:
    void ReleaseExclusiveWhenFree();
    // Writes bytes on the master side; what nobody reads is lost, as on a wire.
    void Send(const uint8_t* bytes, size_t count);

    int master_ = -1;
    // Held open so that the line survives the PC closing and reopening the
    // port; never locked, the PC takes the lock.
    int slave_ = -1;
    std::string slavePath_;
};
