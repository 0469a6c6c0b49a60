#pragma once
// Ctrl-C, SIGTERM and SIGHUP (a closed terminal; on Windows: Ctrl-C,
// Ctrl-Break and the console being closed) while a parameter set is being written into the module. Outside
// such a write they end the program as they always did. Once a write has gone
// out, the program first finishes it, its read-back and its history row, and
// only then stops, telling the user: a module left with an unknown set and no
// record of it is the one outcome an installer cannot recover from.

#include <functional>

// Installs the handlers (and the exit hook of AbruptEndFinisher); a program
// calls it once at its start.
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

// An end that no handler can hold back: when the window's display connection
// is lost, the toolkit calls exit() from inside the window's loop, in the
// middle of a shielded write. The finisher of the write in progress then runs
// from an exit hook (after the blocking call under way has ended, see
// SetAbruptEndWait), so that the write is checked and recorded all the same.
// Finishers nest like shields; the innermost one that is set runs.
class AbruptEndFinisher {
public:
    explicit AbruptEndFinisher(std::function<void()> finish);
    ~AbruptEndFinisher();
    AbruptEndFinisher(const AbruptEndFinisher&) = delete;
    AbruptEndFinisher& operator=(const AbruptEndFinisher&) = delete;

private:
    std::function<void()> previous_;
};
// What waits for a blocking call that runs on a worker thread of the window
// (set once by the window layer).
void SetAbruptEndWait(std::function<void()> wait);
// Runs the finisher as the exit hook does (for tests); true when one ran.
bool RunAbruptEndFinisher();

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
// "Ctrl-C", "SIGTERM" or "SIGHUP", for the user.
const char* InterruptName(int sig);
