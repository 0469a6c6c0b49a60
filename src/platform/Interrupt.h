#pragma once
// Ctrl-C and SIGTERM (on Windows: Ctrl-C, Ctrl-Break and the console being
// closed) while a parameter set is being written into the module. Outside
// such a write they end the program as they always did. Once a write has gone
// out, the program first finishes it, its read-back and its history row, and
// only then stops, telling the user: a module left with an unknown set and no
// record of it is the one outcome an installer cannot recover from.

// Installs the handlers; a program calls it once at its start.
void InstallInterruptHandlers();

// A span of work in which a write may reach the module (the write, its
// read-back, the record and the history row). Shields nest; the outermost
// one's end lets interrupts end the program again.
class WriteShield {
public:
    WriteShield();
    ~WriteShield();
    WriteShield(const WriteShield&) = delete;
    WriteShield& operator=(const WriteShield&) = delete;
};

// A write request went out to the module: inside a shield, an interrupt
// from now on waits for the shield's end. Outside every shield it does nothing.
void NoteModuleWriteSent();

// True while an interrupt waits for the end of the work.
bool InterruptPending();
// The signal that came during a shielded write, once every shield has ended
// (0: none, or the work not yet done); taken once.
int TakeInterrupt();
// The exit status of a program stopped by sig: 128 + sig (130 for Ctrl-C,
// 143 for SIGTERM), as a shell reports it.
int InterruptExitStatus(int sig);
// "Ctrl-C" or "SIGTERM", for the user.
const char* InterruptName(int sig);
