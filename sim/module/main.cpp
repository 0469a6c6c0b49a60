// mr561-module-sim: a simulated MR561Ci module on a pseudo-terminal. Prints
// the terminal's path; name it in the settings key PORTS to reach it.
#include "ModuleSim.h"
#include "PtyServer.h"

#include "module/ModuleFrame.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Set only by the signal handlers and polled by the serve loop, so a handler does nothing but
// raise a flag.
volatile sig_atomic_t g_stop = 0;
volatile sig_atomic_t g_unplug = 0;
volatile sig_atomic_t g_replug = 0;

void OnSignal(int) { g_stop = 1; }
void OnUnplug(int) { g_unplug = 1; }
void OnReplug(int) { g_replug = 1; }

// Points the stable name at the pseudo-terminal, as /dev/serial/by-id names
// a USB adapter (replaced in one step); an empty target removes it.
bool Relink(const std::string& link, const std::string& target) {
    // With no --link given, every relink is a no-op that succeeds.
    if (link.empty()) return true;
    // A link that is already gone counts as removed.
    if (target.empty()) return ::unlink(link.c_str()) == 0 || errno == ENOENT;
    // The link is made under a side name and renamed over the old one, so a reader sees either the
    // old target or the new one, never no link; the side name is removed first because symlink
    // fails when it exists.
    const std::string temp = link + ".new";
    ::unlink(temp.c_str());
    return ::symlink(target.c_str(), temp.c_str()) == 0 && ::rename(temp.c_str(), link.c_str()) == 0;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: mr561-module-sim [--home DIR] [--state FILE] [--port-file FILE] [--log FILE]\n"
                 "         [--module-id HEX] [--firmware HEX] [--bus-type 0|1]\n"
                 "         [--silent] [--silent-until N] [--bad-checksum] [--negative HEX]\n"
                 "         [--stray N] [--echo] [--old-challenge] [--fault-service NAME]...\n"
                 "         [--wire instant|19200] [--turnaround MS] [--fault-write-lost] [--fault-write-corrupt]\n"
                 "         [--fault-silent-after-write]\n"
                 "         [--link PATH]\n"
                 "  --fault-silent-after-write answers a parameter-set write, then nothing more\n"
                 "  --link keeps PATH pointing at the pseudo-terminal; SIGUSR1 pulls the cable (the\n"
                 "  pseudo-terminal and the link are gone), SIGUSR2 plugs it in again (a new one)\n"
                 "  replies come at wire speed (19200 baud 8N1, after a turnaround of 3 ms, in\n"
                 "  pieces of 8 bytes as a USB adapter hands them on) unless --wire instant\n"
                 "  fault services: identify read-svt write-svt live read-memory write-memory\n"
                 "  (faults touch every service unless --fault-service names some)\n"
                 "  --log appends a line per frame sent back: its SID in hex and its size,\n"
                 "  or \"-- N\" for N bytes that are no frame (echo, noise)\n");
}

bool ParseNumber(const char* text, int base, unsigned long max, unsigned long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(text, &end, base);
    // The whole text must be a number within max: "12x" stops at 'x', "" leaves end at text, and a
    // too-large value sets errno or exceeds max.
    return end && *end == 0 && end != text && errno == 0 && value <= max;
}

const std::map<std::string, uint8_t> kServices = {
    {"identify", kSidIdentify},      {"read-svt", kSidReadSvt},         {"write-svt", kSidWriteSvt},
    {"live", kSidLiveData},          {"read-memory", kSidReadMemory},   {"write-memory", kSidWriteMemory},
};

struct Config {
    ModuleSimOptions options;
    WireOptions wire;
    std::string stateFile;
    std::string portFile;
    std::string logFile;
    std::string link;
};

bool ParseArguments(int argc, char** argv, Config& c) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the flag as its value; when none is left the flag's condition
        // fails and the argument is reported as bad.
        auto next = [&](const char*& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        unsigned long n = 0;
        ModuleSimOptions& o = c.options;
        // Returns false without a message; main then prints the usage and exits with 0 only when
        // --help is the sole argument.
        if (a == "--help") return false;
        // A flag whose value is missing or does not parse falls through to the final branch and
        // stops the program.
        if (a == "--state" && next(v)) c.stateFile = v;
        else if (a == "--port-file" && next(v)) c.portFile = v;
        else if (a == "--log" && next(v)) c.logFile = v;
        else if (a == "--link" && next(v)) c.link = v;
        else if (a == "--module-id" && next(v) && ParseNumber(v, 16, 0xFFFFFFFFul, n)) o.moduleId = static_cast<uint32_t>(n);
        else if (a == "--firmware" && next(v) && ParseNumber(v, 16, 0xFFFF, n)) o.firmware = static_cast<uint16_t>(n);
        else if (a == "--bus-type" && next(v) && ParseNumber(v, 10, 1, n)) o.busType = static_cast<int>(n);
        else if (a == "--silent") o.silent = true;
        else if (a == "--silent-until" && next(v) && ParseNumber(v, 10, 1000000, n)) o.answerFrom = static_cast<int>(n);
        else if (a == "--bad-checksum") o.badChecksum = true;
        else if (a == "--negative" && next(v) && ParseNumber(v, 16, 0xFF, n)) o.negativeCode = static_cast<int>(n);
        else if (a == "--stray" && next(v) && ParseNumber(v, 10, 64, n)) o.strayBytes = static_cast<int>(n);
        else if (a == "--echo") o.echo = true;
        else if (a == "--old-challenge") o.oldChallenge = true;
        else if (a == "--fault-write-lost") o.writeLost = true;
        else if (a == "--fault-write-corrupt") o.writeCorrupt = true;
        else if (a == "--fault-silent-after-write") o.silentAfterWrite = true;
        else if (a == "--fault-service" && next(v) && kServices.count(v)) o.faultSids.insert(kServices.at(v));
        else if (a == "--wire" && next(v) && (std::string(v) == "instant" || std::string(v) == "19200"))
            c.wire.instant = std::string(v) == "instant";
        else if (a == "--turnaround" && next(v) && ParseNumber(v, 10, 1000, n)) c.wire.turnaroundMs = static_cast<int>(n);
        else {
            std::fprintf(stderr, "mr561-module-sim: bad argument: %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// One line per frame in what the module sent: "SID size", or "-- N" for a
// run of bytes that does not start a frame.
void LogReply(FILE* log, const std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < out.size()) {
        // The marker must have two bytes after it so that the size and SID exist; a marker among
        // the last two bytes is logged as a run instead.
        if (out[i] == kFrameMarker && i + 2 < out.size()) {
            // The size is the byte after the marker plus three, clipped to what is left: marker,
            // 4, 5A with seven or more bytes left logs "5A 7", with only five left logs "5A 5".
            const size_t size = std::min<size_t>(out[i + 1] + 3u, out.size() - i);
            std::fprintf(log, "%02X %zu\n", out[i + 2], size);
            i += size;
            continue;
        }
        // Starting one past i always moves on, even when the run begins with a marker too close to
        // the end.
        size_t j = i + 1;
        while (j < out.size() && out[j] != kFrameMarker) ++j;
        std::fprintf(log, "-- %zu\n", j - i);
        i = j;
    }
    std::fflush(log);
}

} // namespace

int main(int argc, char** argv) {
    // The cipher's codeword key and round constant come from the program folder.
    if (!EnterProgramFolder(argc, argv, "mr561-module-sim")) return 2;
    Config config;
    if (!ParseArguments(argc, argv, config)) {
        Usage();
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }

    ModuleSim module(config.options);
    if (!config.stateFile.empty()) {
        std::string data;
        // A missing or unreadable state file keeps the command-line options; only a file that
        // reads but does not load stops the program.
        if (ReadWholeFile(config.stateFile, data) && !module.LoadState(data)) {
            std::fprintf(stderr, "mr561-module-sim: %s is not a state file\n", config.stateFile.c_str());
            return 1;
        }
    }

    // Open before the port is named, so no reply goes unlogged.
    FILE* log = nullptr;
    // Opened for appending, so runs sharing one log add to it.
    if (!config.logFile.empty() && !(log = std::fopen(config.logFile.c_str(), "a"))) {
        std::fprintf(stderr, "mr561-module-sim: cannot open %s\n", config.logFile.c_str());
        return 1;
    }
    PtyServer server;
    server.wire = config.wire;
    std::string error;
    if (!server.Open(error)) {
        std::fprintf(stderr, "mr561-module-sim: %s\n", error.c_str());
        return 1;
    }

    // No SA_RESTART is set, so a signal breaks the serve loop's poll with EINTR, which it treats
    // as a timeout and then checks the flags.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = OnUnplug;
    sigaction(SIGUSR1, &sa, nullptr);
    sa.sa_handler = OnReplug;
    sigaction(SIGUSR2, &sa, nullptr);
    // Writes to a closed reader then fail with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!Relink(config.link, server.slavePath())) {
        std::fprintf(stderr, "mr561-module-sim: cannot link %s: %s\n", config.link.c_str(), std::strerror(errno));
        return 1;
    }

    std::printf("%s\n", server.slavePath().c_str());
    std::fflush(stdout);
    // The trailing newline marks the file as complete for whoever polls it.
    if (!config.portFile.empty() && !ReplaceFileAtomically(config.portFile, server.slavePath() + "\n")) {
        std::fprintf(stderr, "mr561-module-sim: cannot write %s\n", config.portFile.c_str());
        return 1;
    }

    // Blocks until SIGTERM or SIGINT sets g_stop.
    server.Serve(
        module, g_stop,
        [&] {
            // Each change the module reports is saved at once, written whole by replacing the
            // file.
            if (!config.stateFile.empty() && !ReplaceFileAtomically(config.stateFile, module.SaveState()))
                std::fprintf(stderr, "mr561-module-sim: cannot save %s\n", config.stateFile.c_str());
        },
        [&](const std::vector<uint8_t>& out) {
            if (log) LogReply(log, out);
        },
        [&] {
            // The link goes before the pseudo-terminal, so it never points at a closed line.
            if (g_unplug) {
                g_unplug = 0;
                Relink(config.link, "");
                server.Unplug();
            }
            if (g_replug) {
                g_replug = 0;
                std::string why;
                // A replug while plugged does nothing, but the flag is already cleared.
                if (server.plugged()) return;
                if (!server.Open(why)) {
                    std::fprintf(stderr, "mr561-module-sim: %s\n", why.c_str());
                    return;
                }
                Relink(config.link, server.slavePath());
                // The port file is rewritten because the new pseudo-terminal has a new path.
                if (!config.portFile.empty()) ReplaceFileAtomically(config.portFile, server.slavePath() + "\n");
            }
        });
    // The link is removed on a normal stop so that it does not point at a line that is gone.
    Relink(config.link, "");
    if (log) std::fclose(log);
    return 0;
}
