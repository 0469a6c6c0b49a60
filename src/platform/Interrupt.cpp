/*
 * Keeps the state the platform signal handlers share: a count of live WriteShields, a flag set
 * once a module write goes out inside them, and the signal held back meanwhile. The flag drops
 * only when the outermost shield ends, and TakeInterrupt then hands the held signal over once.
 * AbruptEndFinisher stacks finishers through previous_, and the exit hook runs the innermost one
 * only while a shield is alive.
 */
#include "platform/Interrupt.h"

#include "platform/InterruptState.h"

#include <cstdlib>
#include <mutex>

namespace interrupt_state {
std::atomic<int> shields{0};
std::atomic<bool> writing{false};
std::atomic<int> pending{0};
} // namespace interrupt_state

using namespace interrupt_state;

namespace {
std::mutex g_abruptLock;
std::function<void()> g_finish;
std::function<void()> g_wait;
} // namespace

AbruptEndFinisher::AbruptEndFinisher(std::function<void()> finish) {
    std::lock_guard<std::mutex> lock(g_abruptLock);
    previous_ = std::move(g_finish);
    g_finish = std::move(finish);
}

AbruptEndFinisher::~AbruptEndFinisher() {
    std::lock_guard<std::mutex> lock(g_abruptLock);
    g_finish = std::move(previous_);
}

void SetAbruptEndWait(std::function<void()> wait) {
    std::lock_guard<std::mutex> lock(g_abruptLock);
    g_wait = std::move(wait);
}

bool RunAbruptEndFinisher() {
    // The finisher and wait run outside the lock, so they may make or end an AbruptEndFinisher
    // without blocking on g_abruptLock; clearing g_finish lets it run at most once.
    std::function<void()> finish, wait;
    {
        std::lock_guard<std::mutex> lock(g_abruptLock);
        if (!g_finish || shields.load() == 0) return false;
        finish = std::move(g_finish);
        g_finish = nullptr;
        wait = g_wait;
    }
    if (wait) wait();
    finish();
    return true;
}

void InstallAbruptEndHook() {
    static std::once_flag once;
    std::call_once(once, [] { std::atexit([] { RunAbruptEndFinisher(); }); });
}

WriteShield::WriteShield() { ++shields; }

WriteShield::~WriteShield() {
    if (--shields == 0) writing = false;
}

void NoteModuleWriteSent() {
    if (shields.load() > 0) writing = true;
}

bool InterruptPending() { return pending.load() != 0; }

int TakeInterrupt() { return shields.load() > 0 ? 0 : pending.exchange(0); }

int InterruptExitStatus(int sig) { return 128 + sig; }

const char* InterruptName(int sig) {
    return sig == kInterruptSigInt ? "Ctrl-C" : sig == kInterruptSigHup ? "SIGHUP" : "SIGTERM";
}
