// mr561ci-cli history: what was programmed into which module, newest first,
// from the program folder's history.db; --csv prints the window's export.
#include "cli/Cli.h"

#include "service/History.h"

#include <cstdio>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] history [--module ID] [--csv]\n");
    return 2;
}

int RunHistory(const CliArgs& input) {
    CliArgs args = input;
    std::string module;
    if (CliTakeOption(args, "--module", module) && module.empty()) return Usage();
    bool csv = false;
    for (auto it = args.begin(); it != args.end();) {
        if (*it == "--csv") {
            csv = true;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    if (!args.empty()) return Usage();
    std::vector<HistoryEntry> entries;
    std::string why;
    if (!ListHistory(HistoryPath(), module, "", entries, why)) {
        std::fprintf(stderr, "history: cannot read %s\n", why.c_str());
        return 1;
    }
    if (csv) {
        std::fputs(HistoryCsv(entries).c_str(), stdout);
        return 0;
    }
    if (entries.empty()) std::printf("no entries\n");
    for (const HistoryEntry& e : entries) {
        std::printf("%s  %-12s %08X  fw %04X  %s  %s %s %s%s%s%s\n", e.time.c_str(), e.action.c_str(), e.moduleId,
                    static_cast<unsigned>(e.firmware), e.result.c_str(), e.manufacturer.c_str(), e.carName.c_str(),
                    e.modelText.c_str(), e.backup.empty() ? "" : ("  backup " + e.backup).c_str(),
                    e.errorText.empty() ? "" : "  error: ", e.errorText.c_str());
    }
    return 0;
}

} // namespace

MR561_CLI_COMMAND("history", "history [--module ID] [--csv]  what was written into which module", RunHistory);
