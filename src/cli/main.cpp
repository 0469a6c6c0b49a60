#include "cli/Cli.h"

#include "app/Settings.h"
#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/Interrupt.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/TerminalText.h"
#include "platform/Version.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "service/ModuleRetry.h"
#include "service/WriteJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

namespace {

struct Command {
    std::string usage;
    CliRun run;
};

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "Usage: mr561ci-cli [--home DIR] COMMAND [ARGS]\n"
                 "The MR561Ci downloader without windows: module, web service and parameter\n"
                 "set jobs on the same program folder and settings as mr561ci.\n\n"
                 "Options:\n"
                 "  --home DIR     use DIR as the program folder\n"
                 "  --help         show this help\n"
                 "  --version      show the version\n\n"
                 "Commands:\n");
    for (const auto& [name, c] : Commands()) {
        // A line without "  what it does" ends its paragraph, so that the man
        // page made from this text keeps the next command apart.
        const bool described = c.usage.find("  ") != std::string::npos;
        std::fprintf(to, "  %s\n%s", c.usage.c_str(), described ? "" : "\n");
    }
    std::fprintf(to, "\nProgram folder:\n%s", kProgramFolderHelp);
}

// --help and --version as the first word; true when one was answered.
bool AnswerInfoOption(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string a = argv[1];
    if (a == "--version") {
        std::printf("mr561ci-cli %s\n", kBuildVersion);
        return true;
    }
    if (a == "--help" || a == "help") {
        Usage(stdout);
        return true;
    }
    return false;
}

// What was printed must have reached standard output (a full disk, a closed
// pipe): otherwise the run fails with the cause, whatever the command said.
int OutputChecked(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int err = errno ? errno : EIO;
    std::fprintf(stderr, "mr561ci-cli: the output could not be written: %s\n", ErrorWords(err).c_str());
    return status == 0 ? 1 : status;
}

} // namespace

CliRegistrar::CliRegistrar(const char* name, const char* usage, CliRun run) {
    Commands()[name] = Command{usage, run};
}

void CliLoadSettings() {
    ProgramSettings s = ReadProgramSettings(SettingsFilePath());
    ApplySettings(s, VHApi);
    VHApi.identityText = Deployment().identityText;
    VHApi.svtFolder = ProgramFolder() + "SVT/";
    SetDumpEnabled(VHApi.engineeringCode != 0);
    ReportSettingsProblem(s);
}

void CliPrintError() {
    // The text may be the service's or the module's own words.
    std::fprintf(stderr, "errorCode: %d\nerrorText: %s\n", VHApi.errorCode, TerminalText(VHApi.errorText).c_str());
}

int CliFail() {
    CliPrintError();
    return 1;
}

int CliStatusAfterWrite(int status) {
    const int sig = TakeInterrupt();
    if (sig == 0) return status;
    std::fflush(stdout);
    std::fprintf(stderr,
                 "Stopped by %s after the write to the module was finished and checked: the lines above say what the "
                 "module holds%s; the history has the write.\n",
                 InterruptName(sig), status == 0 ? " (the write succeeded)" : "");
    return InterruptExitStatus(sig);
}

bool CliConnectModule() {
    constexpr int kConnectAttempts = 6;
    constexpr int kConnectWaitMs = 300;
    if (!RepeatModuleOperation(kConnectAttempts, kConnectWaitMs, [] { VHApi.Connect(); })) return false;
    // What an earlier run left open on this module is settled and told first.
    for (const JournalFinding& f : ResolveOpenWrites()) std::fprintf(stderr, "%s\n", TerminalText(FindingText(f)).c_str());
    return true;
}

bool CliTakeOption(CliArgs& args, const std::string& name, std::string& value) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end() || it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

namespace {

int Run(int argc, char** argv) {
    Utf8CommandLine(argc, argv);
    InstallInterruptHandlers();
    // Help and version need no program folder.
    if (AnswerInfoOption(argc, argv)) return 0;
    if (!EnterProgramFolder(argc, argv, "mr561ci-cli")) return 2;
    // History rows kept while another program held the history go in now.
    if (std::string kept; !AddPendingHistory(HistoryPath(), kept)) std::fprintf(stderr, "%s\n", kept.c_str());
    if (AnswerInfoOption(argc, argv)) return 0;
    if (argc < 2) {
        Usage(stderr);
        return 2;
    }
    auto it = Commands().find(argv[1]);
    if (it == Commands().end()) {
        std::vector<std::string> names;
        for (const auto& [name, c] : Commands()) names.push_back(name);
        CliPrintUnknown("command", argv[1], names);
        Usage(stderr);
        return 2;
    }
    CliArgs args(argv + 2, argv + argc);
    return it->second.run(args);
}

} // namespace

int main(int argc, char** argv) {
    RestrictLibrarySearch();
    return OutputChecked(Run(argc, argv));
}
