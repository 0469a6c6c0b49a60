#pragma once
// The clock the module and web layers wait on. The program sleeps for real;
// tests that drive an in-process simulated module may install a virtual clock
// so that retry and timing logic runs without waiting.
#include <cstdint>
#include <ctime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual void SleepMs(int ms) = 0;
    // Monotonic milliseconds.
    virtual uint64_t NowMs() = 0;
    // Wall-clock seconds since 1970 (UTC).
    virtual time_t WallTime() = 0;
};

class SystemClock final : public Clock {
public:
    void SleepMs(int ms) override;
    uint64_t NowMs() override;
    time_t WallTime() override;
};

// A clock that only moves when slept on or advanced. Sleeping advances it at
// once; an optional hook lets a test run a simulated peer for the slept time.
class VirtualClock final : public Clock {
public:
    void SleepMs(int ms) override;
    uint64_t NowMs() override { return now_; }
    time_t WallTime() override { return wall_ + static_cast<time_t>(now_ / 1000); }
    void Advance(int ms) { now_ += static_cast<uint64_t>(ms); }
    void SetWallTime(time_t t) { wall_ = t; }
    uint64_t sleptMs = 0;

private:
    uint64_t now_ = 0;
    time_t wall_ = 1700000000;
};

// The clock in use (the system clock unless a test installed another).
Clock& CurrentClock();
// Installs a clock; nullptr goes back to the system clock. Returns the previous one.
Clock* SetCurrentClock(Clock* clock);
