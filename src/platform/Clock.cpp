/*
 * A single global pointer picks the clock every caller waits on. It is the system clock by
 * default, and a test can install a VirtualClock, whose sleeps only advance counters.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

void SystemClock::SleepMs(int ms) {
    // A wait of zero or less returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint64_t SystemClock::NowMs() {
    using namespace std::chrono;
    // The steady clock is used, so NowMs does not jump when the wall time is changed.
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

time_t SystemClock::WallTime() { return std::time(nullptr); }

void VirtualClock::SleepMs(int ms) {
    if (ms <= 0) return;
    // Both now_ and sleptMs advance, so a test can read the total time slept apart from any
    // Advance calls.
    now_ += static_cast<uint64_t>(ms);
    sleptMs += static_cast<uint64_t>(ms);
}

namespace {
SystemClock g_system;
Clock* g_current = &g_system;
} // namespace

Clock& CurrentClock() { return *g_current; }

Clock* SetCurrentClock(Clock* clock) {
    Clock* prev = g_current;
    // nullptr restores the system clock. Returning the previous clock lets a test put it back
    // afterwards.
    g_current = clock ? clock : &g_system;
    return prev;
}
