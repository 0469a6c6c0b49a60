// mr561ci-cli web, scan and scan-svt: the web actions and the catalogue scan
// from the command line, with the settings of the program folder.
#include "cli/Cli.h"

#include "platform/Deployment.h"
#include "platform/TerminalText.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"
#include "tools/Uscancandata.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The command line has no start-up sequence whose connect would load the
// key texts, and the service refuses keys made without them.
void LoadKeyTexts() {
    VHApi.keyText = Deployment().keyText;
    VHApi.ivText = Deployment().ivText;
}

// The parameter set the program starts from.
void LoadDefaultSvt() {
    svtRecord = T_SVT_REC{};
    SvtLoadFile(VHApi.svtFolder + "default.svt", false);
}

// Tab-separated fields from the service: a tab or line break inside a field
// would shift the columns, other controls would reach the terminal.
std::string Printable(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + TerminalText(fields[i]);
    return line;
}

int Search() {
    if (VHApi.Search("") != 0) return CliFail();
    for (int g = 0; g < VHApi.groupCount; ++g) {
        const T_CarGroups& group = VHApi.carGroups[g];
        for (const T_CarModels& m : group.models)
            std::printf("%s\n", Printable({group.id, group.name, m.id, m.name, m.model, m.bustype}).c_str());
    }
    for (const std::string& w : VHApi.searchWarnings) std::fprintf(stderr, "warning: %s\n", TerminalText(w).c_str());
    // A catalogue whose entries lack their names or lists is not whole.
    return VHApi.searchIncomplete ? 1 : 0;
}

int Version() {
    VHApi.GetVersionRecord();
    if (VHApi.errorCode != 0) return CliFail();
    std::printf("version: %s\n", TerminalText(VHApi.resultText).c_str());
    return 0;
}

int GetSvt(const CliArgs& a) {
    LoadDefaultSvt();
    VHApi.GetSvt(a[1], a[2], a[3]);
    if (VHApi.errorCode != 0) return CliFail();
    CliPrintImageLine();
    if (a.size() == 5 && !CliSaveParameterFile(a[4])) return 1;
    return 0;
}

int SetSvt(const CliArgs& a) {
    if (!CliLoadParameterFile(a[4])) return 1;
    VHApi.SetSvt(a[1], a[2], a[3]);
    if (VHApi.errorCode != 0) return CliFail();
    std::printf("stored\n");
    return 0;
}

int GetCan(const CliArgs& a) {
    LoadDefaultSvt();
    if (!CliConnectModule()) return CliFail();
    const std::string canText = VHApi.GetCan(a[1], a[2], a[3], a[4], false);
    if (VHApi.errorCode != 0) return CliFail();
    std::printf("can: %s\n", TerminalText(canText).c_str());
    CliPrintImageLine();
    return 0;
}

int Instruction(const CliArgs& a) {
    if (!CliConnectModule()) return CliFail();
    if (VHApi.GetInstruction(a[1]) != 0) return CliFail();
    std::printf("link: %s\n", TerminalText(VHApi.instructionLink).c_str());
    return 0;
}

int WebUsage() {
    std::fprintf(stderr,
                 "usage: mr561ci-cli [--home DIR] web search\n"
                 "       mr561ci-cli [--home DIR] web version\n"
                 "       mr561ci-cli [--home DIR] web get-svt MFG CAR MODEL [OUT.svt]\n"
                 "       mr561ci-cli [--home DIR] web set-svt MFG CAR MODEL FILE\n"
                 "       mr561ci-cli [--home DIR] web get-can MFG CAR MODEL CODE\n"
                 "       mr561ci-cli [--home DIR] web instruction CODE\n");
    return 2;
}

int RunWeb(const CliArgs& a) {
    const std::string cmd = a.empty() ? "" : a[0];
    const size_t n = a.size();
    const bool known = (n == 1 && (cmd == "search" || cmd == "version")) ||
                       (cmd == "get-svt" && (n == 4 || n == 5)) || (n == 5 && (cmd == "set-svt" || cmd == "get-can")) ||
                       (n == 2 && cmd == "instruction");
    if (!known) {
        const std::vector<std::string> commands = {"search", "version", "get-svt", "set-svt", "get-can", "instruction"};
        if (!cmd.empty() && std::find(commands.begin(), commands.end(), cmd) == commands.end())
            CliPrintUnknown("web command", cmd, commands);
        return WebUsage();
    }
    CliLoadSettings();
    LoadKeyTexts();
    if (cmd == "search") return Search();
    if (cmd == "version") return Version();
    if (cmd == "get-svt") return GetSvt(a);
    if (cmd == "set-svt") return SetSvt(a);
    if (cmd == "get-can") return GetCan(a);
    return Instruction(a);
}

// Both scans walk the catalogue of a fresh search.
int RunScan(bool svtOnly) {
    CliLoadSettings();
    LoadKeyTexts();
    LoadDefaultSvt();
    if (VHApi.Search("") != 0) return CliFail();
    if (!svtOnly && !CliConnectModule()) return CliFail();
    CHNDBScan scan(VHApi);
    const bool whole = svtOnly ? scan.ScanSvt() : scan.Scan();
    std::printf("models: %d\n", scan.modelsScanned);
    std::printf("%s: %d\n", svtOnly ? "failed" : "without CAN data", scan.modelsFailed);
    if (!whole) {
        std::fprintf(stderr, "scan stopped: %s\n", scan.fileError.c_str());
        return 1;
    }
    // The reports are written all the same; a script still learns that the
    // run was not clean.
    if (scan.modelsFailed > 0) {
        std::fprintf(stderr, "scan finished, %d of %d models failed\n", scan.modelsFailed, scan.modelsScanned);
        return 1;
    }
    return 0;
}

int RunCatalogueScan(const CliArgs& a) {
    if (!a.empty()) {
        std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] scan\n");
        return 2;
    }
    return RunScan(false);
}

int RunSvtScan(const CliArgs& a) {
    if (!a.empty()) {
        std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] scan-svt\n");
        return 2;
    }
    return RunScan(true);
}

} // namespace

MR561_CLI_COMMAND("web", "web search|version|get-svt|set-svt|get-can|instruction ...  web service actions", RunWeb);
MR561_CLI_COMMAND("scan", "scan                       scan the catalogue's CAN data into the report files;\n"
                          "                             exits 1 when a model got no CAN data",
                  RunCatalogueScan);
MR561_CLI_COMMAND("scan-svt", "scan-svt                   check the service's parameter sets, upload missing ones;\n"
                              "                             exits 1 when a model failed",
                  RunSvtScan);
