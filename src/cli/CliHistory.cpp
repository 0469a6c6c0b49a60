// mr561ci-cli history: what was programmed into which module, newest first,
// from the program folder's history.db; --csv prints the window's export.
#include "cli/Cli.h"

#include "platform/Calendar.h"
#include "platform/System.h"
#include "platform/TerminalText.h"
#include "service/History.h"

#include <cstdio>
#include <string>

namespace {

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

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
        const std::string table = HistoryCsv(entries);
        if (!StandardOutputIsTerminal()) {
            // Into a file or a program: the table as it is.
            std::fputs(table.c_str(), stdout);
            return 0;
        }
        // On a terminal its texts (from the service, the module, the files)
        // carry no control characters; the rows stay rows.
        size_t start = 0;
        while (start < table.size()) {
            size_t end = table.find('\n', start);
            if (end == std::string::npos) end = table.size();
            std::string line = table.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::printf("%s\n", TerminalText(line).c_str());
            start = end + 1;
        }
        return 0;
    }
    if (entries.empty()) std::printf("no entries\n");
    for (const HistoryEntry& e : entries) {
        // The texts came from the service or the module: no control
        // character of theirs reaches the terminal.
        const std::string line =
            LocalTimeWithOffset(e.time) + "  " + e.action + std::string(e.action.size() < 12 ? 12 - e.action.size() : 0, ' ') + " " +
            Hex(e.moduleId, 8) + (e.writtenAs != 0 ? " as " + Hex(e.writtenAs, 8) : "") + "  fw " +
            Hex(static_cast<unsigned>(e.firmware) & 0xFFFF, 4) + "  " + e.result + "  " +
            (e.manufacturer.empty() && e.carName.empty() && !e.source.empty()
                 ? "file " + e.source
                 : e.manufacturer + " " + e.carName + " " + e.modelText) +
            (e.checked.empty() ? "" : "  " + e.checked) +
            (e.backup.empty() ? "" : "  backup " + e.backup) + (e.errorText.empty() ? "" : "  error: " + e.errorText) +
            (e.report.empty() ? "" : "  " + e.report);
        std::printf("%s\n", TerminalText(line).c_str());
    }
    return 0;
}

} // namespace

MR561_CLI_COMMAND("history", "history [--module ID] [--csv]  what was written into which module", RunHistory);
