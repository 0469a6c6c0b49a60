#include "cli/Cli.h"

#include "app/Settings.h"
#include "module/Udump.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "service/ModuleRetry.h"

#include <algorithm>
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

void Usage() {
    std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] COMMAND [ARGS]\n\ncommands:\n");
    for (const auto& [name, c] : Commands()) std::fprintf(stderr, "  %s\n", c.usage.c_str());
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
    std::fprintf(stderr, "errorCode: %d\nerrorText: %s\n", VHApi.errorCode, VHApi.errorText.c_str());
}

int CliFail() {
    CliPrintError();
    return 1;
}

bool CliConnectModule() {
    constexpr int kConnectAttempts = 6;
    constexpr int kConnectWaitMs = 300;
    return RepeatModuleOperation(kConnectAttempts, kConnectWaitMs, [] { VHApi.Connect(); });
}

bool CliTakeOption(CliArgs& args, const std::string& name, std::string& value) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end() || it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

int main(int argc, char** argv) {
    if (!EnterProgramFolder(argc, argv, "mr561ci-cli")) return 2;
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        Usage();
        return argc < 2 ? 2 : 0;
    }
    auto it = Commands().find(argv[1]);
    if (it == Commands().end()) {
        std::fprintf(stderr, "unknown command: %s\n", argv[1]);
        Usage();
        return 2;
    }
    CliArgs args(argv + 2, argv + argc);
    return it->second.run(args);
}
