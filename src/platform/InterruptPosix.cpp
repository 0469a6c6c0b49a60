#include "platform/Interrupt.h"

#include "platform/InterruptState.h"

#include <csignal>
#include <unistd.h>

namespace {

void OnInterrupt(int sig) {
    using namespace interrupt_state;
    if (writing.load()) {
        int none = 0;
        if (pending.compare_exchange_strong(none, sig)) {
            const ssize_t ignored = ::write(2, kInterruptWaitText, sizeof kInterruptWaitText - 1);
            (void)ignored;
        }
        return;
    }
    // No write under way: end as the signal always did.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

void InstallInterruptHandlers() {
    InstallAbruptEndHook();
    static_assert(SIGHUP == kInterruptSigHup && SIGINT == kInterruptSigInt && SIGTERM == kInterruptSigTerm);
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    // A closed terminal, a dropped SSH session or a logout: the same as SIGTERM.
    ::sigaction(SIGHUP, &sa, nullptr);
    // A reader that went away (a pipe into head) is an error the writer sees
    // and reports, not a death in the middle of a write to the module.
    ::signal(SIGPIPE, SIG_IGN);
}
