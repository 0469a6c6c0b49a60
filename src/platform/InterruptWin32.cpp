#include "platform/Interrupt.h"

#include "platform/InterruptState.h"
#include "platform/System.h"

#include <windows.h>

namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
    using namespace interrupt_state;
    if (!writing.load()) {
        RestoreConsoleCodePage();
        return FALSE; // the default: the program ends
    }
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        int none = 0;
        if (pending.compare_exchange_strong(none, kInterruptSigInt)) {
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_ERROR_HANDLE), kInterruptWaitText, sizeof kInterruptWaitText - 1, &written,
                      nullptr);
        }
        return TRUE;
    }
    // The console is closing (or the user logging off): Windows ends the
    // program when this returns, so the write is waited for here.
    int none = 0;
    pending.compare_exchange_strong(none, kInterruptSigTerm);
    while (writing.load()) Sleep(20);
    RestoreConsoleCodePage();
    return FALSE;
}

} // namespace

void InstallInterruptHandlers() {
    InstallAbruptEndHook();
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}
