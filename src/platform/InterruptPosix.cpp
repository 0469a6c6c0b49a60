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
    static_assert(SIGINT == kInterruptSigInt && SIGTERM == kInterruptSigTerm);
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}
