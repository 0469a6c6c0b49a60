// mr561ci-cli support FILE.zip: the support file a dealer mails to the
// service desk (what it holds: service/SupportFile.h).
#include "cli/Cli.h"

#include "platform/System.h"
#include "platform/TerminalText.h"
#include "service/History.h"
#include "service/SupportFile.h"

#include <cstdio>
#include <string>

namespace {

// Returns 2, the status these commands give for a wrong command line, so that scripts can tell it
// apart from a run that failed with 1.
int Usage() {
    std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] support FILE.zip [--with-backups]\n");
    return 2;
}

// The companion shows no outcome line: the last history row stands for it.
std::string LastOutcome() {
    // With both filters empty, every history row is read. If the read fails, its cause becomes the
    // outcome text and the support file is still written.
    std::vector<HistoryEntry> rows;
    std::string why;
    if (!ListHistory(HistoryPath(), "", "", rows, why)) return "the history cannot be read: " + why;
    if (rows.empty()) return "";
    // The code takes the first row as the latest one.
    const HistoryEntry& e = rows.front();
    // Eight hexadecimal digits plus the terminating null: module 0x1A2B prints as "00001A2B".
    char id[9];
    std::snprintf(id, sizeof id, "%08X", e.moduleId);
    return "last in the history: " + e.time + "  " + e.action + "  " + id + "  " + e.manufacturer + " " + e.carName +
           " " + e.modelText + "  " + e.result + (e.errorText.empty() ? "" : "\nerror: " + e.errorText) +
           (e.checked.empty() ? "" : "\n" + e.checked) + (e.report.empty() ? "" : "\nreports: " + e.report);
}

int RunSupport(const CliArgs& input) {
    CliArgs args = input;
    SupportRequest request;
    // The loop removes --with-backups wherever it stands. It advances only when nothing was
    // erased, because erase already returns the next element.
    for (auto it = args.begin(); it != args.end();) {
        if (*it == "--with-backups") {
            request.withBackups = true;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    // Exactly one word must remain, and it must not start with '-'. This keeps a mistyped option
    // such as "--with-backup" from being taken as the zip's name.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return Usage();
    request.versions = "mr561ci-cli (the command-line companion)";
    request.outcome = LastOutcome();
    std::string why;
    std::vector<std::string> entries;
    // On success, entries receives what went into the zip, listed line by line below.
    if (!WriteSupportFile(args[0], request, why, &entries)) {
        std::fprintf(stderr, "support: %s cannot be written: %s\n", TerminalText(args[0]).c_str(),
                     TerminalText(why).c_str());
        return 1;
    }
    std::printf("support file written: %s\n", TerminalText(args[0]).c_str());
    for (const std::string& e : entries) std::printf("  %s\n", TerminalText(e).c_str());
    std::printf("passwords and keys are masked%s; mail it to the service desk\n",
                request.withBackups ? "; it holds the latest parameter set backup of each module"
                                    : "; it holds no parameter set");
    return 0;
}

} // namespace

MR561_CLI_COMMAND("support", "support FILE.zip [--with-backups]  a zip for the service desk: versions, settings "
                             "(secrets masked),\n                             ports, history, waiting reports, trace",
                  RunSupport);
