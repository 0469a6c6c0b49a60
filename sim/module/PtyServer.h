#pragma once
// Serves a simulated module on a pseudo-terminal: the PC opens the slave side
// like a serial port, the module answers on the master side.
#include "ModuleSim.h"

#include <csignal>
#include <functional>
#include <string>

class PtyServer {
public:
    PtyServer() = default;
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal in raw mode; false with a message on failure.
    bool Open(std::string& error);
    const std::string& slavePath() const { return slavePath_; }

    // Answers requests until stop becomes non-zero. afterChange runs whenever
    // the module took a write (to save its state); onReply, when set, sees
    // every piece of bytes sent back (echo and replies) as it goes out.
    void Serve(ModuleSim& module, const volatile sig_atomic_t& stop,
               const std::function<void()>& afterChange,
               const std::function<void(const std::vector<uint8_t>&)>& onReply = {});

private:
    void ReleaseExclusiveWhenFree();

    int master_ = -1;
    // Held open so that the line survives the PC closing and reopening the
    // port; never locked, the PC takes the lock.
    int slave_ = -1;
    std::string slavePath_;
};
