/*
 * Gathers what the browser engine will see at start-up and turns it into a refusal text for the
 * one case where it cannot start: running as root with its sandbox still on.
 */
#include "app/BrowserSandbox.h"

#include "platform/System.h"

#include <cstdlib>
#include <cstring>

BrowserSandboxFacts ThisProcessSandboxFacts(int argc, char** argv) {
    BrowserSandboxFacts f;
    // Only root matters here, so any other user is stored as 1.
    f.effectiveUser = RunningAsSuperUser() ? 0u : 1u;
    f.disableSandbox = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
    f.engineFlags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-sandbox") == 0) f.noSandboxArgument = true;
    return f;
}

std::string RootSandboxRefusal(const BrowserSandboxFacts& f) {
    // Not root: the engine starts, so there is no message.
    if (f.effectiveUser != 0) return {};
    // The engine takes the variable being there as the switch, whatever its value.
    if (f.disableSandbox) return {};
    if (f.noSandboxArgument) return {};
    // A substring check: "--no-sandbox" anywhere in the flags text counts.
    if (f.engineFlags && std::strstr(f.engineFlags, "--no-sandbox")) return {};
    return "mr561ci was started as root. Its web browser (the instruction and start pages) "
           "does not run as root while its sandbox is on, so the window would stay black.\n\n"
           "Start mr561ci as your normal user instead (without sudo): the USB cable needs no "
           "root rights once the package is installed.\n\n"
           "If it must run as root, switch the browser's sandbox off for this start:\n"
           "    QTWEBENGINE_DISABLE_SANDBOX=1 mr561ci";
}
