#include "platform/Interrupt.h"

#include "platform/InterruptState.h"

namespace interrupt_state {
std::atomic<int> shields{0};
std::atomic<bool> writing{false};
std::atomic<int> pending{0};
} // namespace interrupt_state

using namespace interrupt_state;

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

const char* InterruptName(int sig) { return sig == kInterruptSigInt ? "Ctrl-C" : "SIGTERM"; }
