#pragma once
// The embedded browser's engine will not start as root while its sandbox is
// on: the window would stay black with one line from the engine. The program
// checks for that case first and says what to do instead.
#include <string>

// What the engine would see: the effective user, QTWEBENGINE_DISABLE_SANDBOX
// (null when not set), QTWEBENGINE_CHROMIUM_FLAGS (null when not set) and
// whether "--no-sandbox" is among the program's arguments.
struct BrowserSandboxFacts {
    unsigned effectiveUser = 0;
    const char* disableSandbox = nullptr;
    const char* engineFlags = nullptr;
    bool noSandboxArgument = false;
};

// The facts of this process.
BrowserSandboxFacts ThisProcessSandboxFacts(int argc, char** argv);

// The message for the user when the engine would refuse to start; empty when it will start.
std::string RootSandboxRefusal(const BrowserSandboxFacts& facts);
