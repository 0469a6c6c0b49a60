#pragma once
// What the interrupt handlers of both systems share with Interrupt.cpp. The
// atomics are lock-free, so a signal handler may touch them.
#include <atomic>

namespace interrupt_state {
extern std::atomic<int> shields;    // WriteShields alive
extern std::atomic<bool> writing;   // a write went out inside the shields
extern std::atomic<int> pending;    // the interrupt that waits, 0: none
} // namespace interrupt_state

// The numbers the interrupts are told by (the POSIX ones on both systems).
inline constexpr int kInterruptSigHup = 1;
inline constexpr int kInterruptSigInt = 2;
inline constexpr int kInterruptSigTerm = 15;

// Registers the exit hook that runs AbruptEndFinisher's finisher (once).
void InstallAbruptEndHook();

// Told on standard error when an interrupt has to wait.
inline constexpr char kInterruptWaitText[] =
    "\nInterrupted: the parameter set is being written into the module; the write and its check are finished "
    "first, then the program stops.\n";
