#pragma once
// Completion reports the web service could not take when the module was
// programmed (no connection, a time-out, an HTTP error, a reply that is not
// the service's): kept in the program folder's history.db, tied to the
// history row of their programming, and sent later, once. A report the
// service refuses with its own words is not sent again; "done" goes only
// after its "accomplish" was taken.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TVHApi;
struct sqlite3;
struct HistoryEntry;

// What a later report needs of its programming.
struct KeptProgramming {
    std::string accomplishKey; // the key the download handed out
    uint32_t moduleId = 0;     // the identity the module was programmed under
    std::string manufacturer, carName, modelText;
    std::string svtText;       // the parameter set's web text, as written
    std::string time;          // of the programming, UTC "2026-12-16T15:29:01Z"; empty: now
    // The web service it was made for (its API address) and the identity of
    // the deployment's keys it is signed with (DeploymentKeysIdentity); it is
    // sent only there, with those keys. Empty when kept: the ones the
    // settings and the deployment name now.
    std::string service;
    std::string keys;
};

// A short identity of the deployment's keys (16 hexadecimal digits of a hash
// of them): reports made under one deployment are not sent under another,
// whose service would not know them. Not the keys themselves.
std::string DeploymentKeysIdentity();

struct PendingReport {
    int64_t id = 0;
    int64_t historyId = 0;   // the history row of the programming; 0 when none
    std::string action;      // "accomplish" or "done"
    int64_t afterId = 0;     // a done report: its accomplish report's id, 0 when that was taken at once
    KeptProgramming programming;
    // "held" (kept before the module write, until it is known whether the
    // module holds the set), "waiting", "sending" (taken by a sender),
    // "delivered" (went at the programming itself), "sent" (went later),
    // "refused", or "void" (the module does not hold the set: nothing to report)
    std::string status;
    std::string statusTime;  // when it was sent or refused (UTC)
    std::string cause;       // waiting: why the last try failed; refused: the service's words
    int attempts = 0;        // sends tried
    // An earlier try went out whole and its answer never came (cut, reset,
    // timed out, the sender ended): the service may hold it already. A
    // resend of such an accomplish that the service refuses as a key it does
    // not know (it used it up) counts as delivered.
    bool answerLost = false;
};

// How a report that failed at once is kept.
enum class ReportFailure { Undelivered, Refused };
// A report that failed with errorCode: refused when the service answered
// with a message of its own (3021, 4021), otherwise undelivered.
ReportFailure ClassifyReportFailure(int errorCode);

// Keeps the reports of one programming, both waiting: with accomplishToo
// the accomplish report and then the done report (which waits for it),
// otherwise the done report alone. cause: why they could not be sent.
// ids receives the new rows. False with the cause in why.
bool KeepReports(const std::string& path, const KeptProgramming& programming, bool accomplishToo,
                 const std::string& cause, std::vector<int64_t>& ids, std::string& why);
// Keeps a programming's two reports as "held", tied to historyId, inside the
// caller's open transaction on the history (the journal row of the write).
bool HoldReports(sqlite3* db, int64_t historyId, const KeptProgramming& programming, std::vector<int64_t>& ids);
// Puts reports read from a history moved aside into db (another history),
// tied to their rows' new ids; answers how many went in.
int CarryReports(sqlite3* db, const std::vector<PendingReport>& reports, const std::map<int64_t, int64_t>& newIds);
// A held or waiting report that went at the programming itself.
bool MarkReportDelivered(const std::string& path, int64_t id, std::string& why);
// A held report about to go at the programming (mayHaveGone true, before its
// request), or one whose request went and got no answer (true) or never
// reached the service (false): recorded first, so that a program killed
// while it waits for the answer leaves it marked as possibly delivered.
bool MarkReportGoing(const std::string& path, int64_t id, bool mayHaveGone, std::string& why);
// Whether the service's refusal of an accomplish says that it does not know
// its key or that the key was used ("Unknown accomplish key"): after a lost
// answer, that is the service having taken the first try.
bool RefusedAsUsedKey(const std::string& errorText);
// Settles the held reports of a history row once the write's outcome is
// known: "waiting" (the module holds the set; cause: why they could not go
// yet), "refused" (cause: the service's words) or "void" (it does not).
bool SettleHeldReports(const std::string& path, int64_t historyId, const std::string& status,
                       const std::string& cause, std::string& why);

// All kept reports, oldest first (waitingOnly: those still to send, also
// those a sender has taken). A missing file or table is an empty list.
bool ListReports(const std::string& path, bool waitingOnly, std::vector<PendingReport>& out, std::string& why);
// How many reports wait; 0 when none or the store cannot be read.
int WaitingReportCount(const std::string& path);
// How many programmings the waiting reports are of (a programming's
// accomplish and done count once).
int WaitingProgrammingCount(const std::string& path);

struct ReportsSent {
    int sent = 0;
    int refused = 0;
    int waiting = 0;      // still waiting afterwards
    // Of those, the ones kept for another web service than the sender's
    // (the settings name another one now): left where they are.
    int elsewhere = 0;
    std::string elsewhereService; // the first of those services
    std::string elsewhereKeys;    // and its keys' identity, when they differ from the deployment's now
    // Accomplish reports whose answer had been lost, refused now as a used
    // key: the service took them the first time (counted in sent).
    int takenEarlier = 0;
    // Reports another program is sending now (it holds them; problem names
    // it): not counted as waiting here.
    int busy = 0;
    std::string problem;  // why the sending stopped (the service away), or why the store failed
};
// Sends what waits, oldest first, through api; stops at the first report the
// service could not take (it is away) and keeps it and the rest for later.
// One sender at a time (the window and the companion share the store): it
// holds a lock that ends with its process, so a report taken by a sender
// that ended without its answer waits again at once, with no clock involved.
// api's errorCode and errorText are as before afterwards.
// A report kept for another service than api's is left waiting (counted in
// elsewhere), unless toCurrentService sends it to api's all the same.
ReportsSent SendWaitingReports(TVHApi& api, const std::string& path, bool toCurrentService = false);
// "2 reports wait for http://a/api/, not for the web service the settings
// name now (http://b/api/)"; the keys' identities are named when the address
// is the same and the deployment's keys changed. Empty when none.
std::string ElsewhereText(const ReportsSent& sent, const std::string& current);

// The report state of a history row: "reported later at <time>", "report
// waiting" or "report refused: <the service's words>"; empty when the
// programming's reports went at once.
std::string ReportStatusText(const std::vector<PendingReport>& reportsOfRow);
// Sets the report field of the entries that have kept reports.
void FillReportStatus(const std::string& path, std::vector<HistoryEntry>& entries);

// A key as shown to a user: its length kept, its first characters only.
std::string MaskedKey(const std::string& key);

// "1 report waits for the web service", "2 reports wait for the web service".
std::string WaitingReportsText(int count);
