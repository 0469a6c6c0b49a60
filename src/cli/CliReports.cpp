// mr561ci-cli reports: the completion reports a programming could not give
// the web service, kept in the program folder's history.db; "reports send"
// sends what waits.
#include "cli/Cli.h"

#include "platform/Calendar.h"
#include "platform/Deployment.h"
#include "platform/TerminalText.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"
#include "service/PendingReports.h"

#include <cstdio>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mr561ci-cli [--home DIR] reports [--all | send [--to-current-service]]\n");
    return 2;
}

std::string Hex8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// One kept report; the key only in part, the parameter set not at all.
void PrintReport(const PendingReport& r) {
    const KeptProgramming& p = r.programming;
    std::string line = std::to_string(r.id) + "  " + r.action + std::string(r.action == "done" ? 7 : 1, ' ') +
                       Hex8(p.moduleId) + "  " + p.manufacturer + " " + p.carName + " " + p.modelText +
                       "  programmed " + LocalTimeWithOffset(p.time) + "  " +
                       // Its request went and its answer never came: the service may have it.
                       (r.status == "waiting" && r.answerLost ? "sent, answer lost (goes again)" : r.status);
    if (r.status != "waiting" && !r.statusTime.empty()) line += " " + LocalTimeWithOffset(r.statusTime);
    if (r.action == "accomplish") line += "  key " + MaskedKey(p.accomplishKey);
    if (r.action == "done" && r.afterId != 0) line += "  after " + std::to_string(r.afterId);
    if (r.attempts > 0) line += "  tries " + std::to_string(r.attempts);
    if (!p.service.empty()) line += "  for " + p.service;
    if (!r.cause.empty() && r.status != "sent") line += (r.status == "refused" ? "  refused: " : "  last try: ") + r.cause;
    std::printf("%s\n", TerminalText(line).c_str());
}

int List(bool all) {
    std::vector<PendingReport> reports;
    std::string why;
    if (!ListReports(HistoryPath(), !all, reports, why)) {
        std::fprintf(stderr, "reports: cannot read %s\n", why.c_str());
        return 1;
    }
    const int waiting = WaitingReportCount(HistoryPath());
    std::printf("%s\n", waiting == 0 ? "no reports wait for the web service" : WaitingReportsText(waiting).c_str());
    for (const PendingReport& r : reports) PrintReport(r);
    if (waiting > 0) std::printf("send them with: mr561ci-cli reports send (or Reflash_List in the window)\n");
    return 0;
}

int Send(bool toCurrentService) {
    CliLoadSettings();
    // No connect loads the key texts here, and the service refuses keys
    // made without them.
    VHApi.keyText = Deployment().keyText;
    VHApi.ivText = Deployment().ivText;
    const ReportsSent sent = SendWaitingReports(VHApi, HistoryPath(), toCurrentService);
    std::printf("sent: %d, refused: %d, waiting: %d\n", sent.sent, sent.refused, sent.waiting);
    if (sent.takenEarlier > 0)
        std::printf("of those sent, taken by the service at an earlier try whose answer was lost: %d\n",
                    sent.takenEarlier);
    if (sent.busy > 0) std::printf("being sent by another program: %d\n", sent.busy);
    if (sent.elsewhere > 0) {
        // Left for the service they were made for; sending them here is a
        // step of its own.
        std::printf("%s\n", TerminalText(ElsewhereText(sent, VHApi.apiAddress) +
                                          "; they are left waiting. Name that service in the settings again, or "
                                          "send them to this one with: mr561ci-cli reports send --to-current-service")
                                .c_str());
    }
    if (!sent.problem.empty()) std::printf("%s\n", TerminalText("why: " + sent.problem).c_str());
    // What the service refused, in its own words.
    std::vector<PendingReport> reports;
    std::string why;
    if (sent.refused > 0 && ListReports(HistoryPath(), false, reports, why))
        for (const PendingReport& r : reports)
            if (r.status == "refused") PrintReport(r);
    return sent.waiting == 0 && sent.refused == 0 && sent.problem.empty() ? 0 : 1;
}

int RunReports(const CliArgs& args) {
    if (args.empty()) return List(false);
    if (args.size() == 1 && args[0] == "--all") return List(true);
    if (args.size() == 1 && args[0] == "send") return Send(false);
    if (args.size() == 2 && args[0] == "send" && args[1] == "--to-current-service") return Send(true);
    return Usage();
}

} // namespace

MR561_CLI_COMMAND("reports",
                  "reports [--all | send [--to-current-service]]  completion reports waiting for the web service; "
                  "send: send them now, each to the service it was made for",
                  RunReports);
