/*
 * Keeps accomplish and done reports for the web service in an SQLite store, sends them later and
 * shows their state. Each programming gets an accomplish row and a done row whose after_id points
 * at it, and a done goes out only after its accomplish is sent or delivered. Rows move through
 * held, waiting, sending (claimed), sent, delivered or refused. Held rows wait for
 * SettleHeldReports; waiting ones wait for SendWaitingReports, which runs under a file lock so
 * that one program sends at a time, claiming rows one by one. Functions given a path open their
 * own connection for each call, so several processes can share the file.
 */
#include "service/PendingReports.h"

#include "module/Udump.h"
#include "platform/Calendar.h"
#include "platform/Deployment.h"
#include "platform/Files.h"
#include "platform/TextFold.h"
#include "platform/System.h"
#include "service/Ctl_harlin.h"
#include "service/History.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <set>

namespace {

// Deleters that let unique_ptr close the connection and finalize statements on every return path.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// Every column the reports use. AddLaterColumns gives older stores the last three: service,
// deployment_keys and lost.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS pending_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, history_id INTEGER NOT NULL "
    "DEFAULT 0, action TEXT NOT NULL, after_id INTEGER NOT NULL DEFAULT 0, accomplish_key TEXT, module INTEGER, "
    "manufacturer TEXT, car TEXT, model TEXT, svt TEXT, programmed TEXT, status TEXT NOT NULL, status_time TEXT, "
    "cause TEXT, attempts INTEGER NOT NULL DEFAULT 0, service TEXT, deployment_keys TEXT, lost INTEGER NOT NULL "
    "DEFAULT 0)";

bool HasColumn(sqlite3* db, const std::string& name) {
    sqlite3_stmt* raw = nullptr;
    // Preparing a select of the column fails when the column is missing, and LIMIT 0 keeps it from
    // reading any row. sqlite3_finalize accepts the null left by a failed prepare.
    const bool has = sqlite3_prepare_v2(db, ("SELECT " + name + " FROM pending_reports LIMIT 0").c_str(), -1, &raw,
                                        nullptr) == SQLITE_OK;
    sqlite3_finalize(raw);
    return has;
}

// A store made before reports named their service, their keys and a lost
// answer gets the columns; its reports are taken as made for the service and
// the keys named now, with every answer received.
bool AddLaterColumns(sqlite3* db) {
    const char* const columns[][2] = {
        {"service", "TEXT"}, {"deployment_keys", "TEXT"}, {"lost", "INTEGER NOT NULL DEFAULT 0"}};
    // Runs on every writing open; a column already present is skipped, so repeated runs change
    // nothing. The first failing ALTER stops the rest.
    for (const auto& c : columns) {
        if (HasColumn(db, c[0])) continue;
        const std::string sql = std::string("ALTER TABLE pending_reports ADD COLUMN ") + c[0] + " " + c[1];
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

std::string Cause(const std::string& path, sqlite3* db) {
    // db is null only when sqlite gave no handle at all; otherwise its last error message names
    // the cause.
    return path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
}

std::string NowUtc() { return HistoryTimeNow(); }

// Opens the store; with write the file (the user's alone: it holds the
// reports' keys) and the table are made when missing. exists tells a
// reader that there is nothing to read yet.
bool Open(const std::string& path, bool write, Db& db, bool& exists, std::string& why) {
    exists = FileExists(path);
    // A reader without a file gets true, with exists false and db empty; callers must check exists
    // before using db.
    if (!exists && !write) return true;
    if (!exists) {
        // The open flags below lack SQLITE_OPEN_CREATE, so the file must exist first; making it
        // here gives it owner-only access. EEXIST means another process made it meanwhile, which
        // is accepted.
        std::FILE* f = CreateFileForWriting(path, true, NewFileAccess::OwnerOnly);
        if (!f && errno != EEXIST) {
            why = path + ": " + ErrorWords(errno);
            return false;
        }
        if (f) std::fclose(f);
        exists = true;
    }
    sqlite3* raw = nullptr;
    // A link put in the store's place is not followed: the keys stay where the user keeps them.
    const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                   (write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        why = Cause(path, raw);
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement reports busy,
    // since other processes share the file.
    sqlite3_busy_timeout(raw, 2000);
    // Only writers make the table and add the later columns; readers cope with an older layout in
    // ListReports.
    if (write && (sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !AddLaterColumns(raw))) {
        why = Cause(path, raw);
        return false;
    }
    return true;
}

// Whether the store has its table yet; false with why when the file cannot
// be read at all (damaged, not a database): that is no empty store.
bool TableState(sqlite3* db, const std::string& path, bool& has, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='pending_reports'", -1, &raw,
                           nullptr) != SQLITE_OK) {
        why = Cause(path, db);
        return false;
    }
    Stmt stmt(raw);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        why = Cause(path, db);
        return false;
    }
    // SQLITE_DONE with no row means a readable store without the table yet; any other code has
    // already failed above.
    has = rc == SQLITE_ROW;
    return true;
}

bool Prepare(sqlite3* db, const char* sql, Stmt& stmt) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    stmt.reset(raw);
    return true;
}

void BindText(sqlite3_stmt* s, int i, const std::string& text) {
    // SQLITE_TRANSIENT makes sqlite copy the text, so temporaries such as NowUtc() may end before
    // the step.
    sqlite3_bind_text(s, i, text.c_str(), -1, SQLITE_TRANSIENT);
}

bool Insert(sqlite3* db, const KeptProgramming& p, const char* action, int64_t afterId, const std::string& cause,
            int64_t& id, const char* status = "waiting", int64_t historyId = 0, bool lost = false) {
    Stmt stmt;
    // Placeholders are numbered out of column order: status takes ?11 and cause ?10, matching the
    // binds below. Empty time, service and keys fall back to now, the current service address and
    // the current keys' identity, so every row names the service and keys it was made for.
    if (!Prepare(db,
                 "INSERT INTO pending_reports (action, after_id, accomplish_key, module, manufacturer, car, model, "
                 "svt, programmed, status, cause, history_id, service, deployment_keys, lost) VALUES (?1, ?2, ?3, ?4, "
                 "?5, ?6, ?7, ?8, ?9, ?11, ?10, ?12, ?13, ?14, ?15)",
                 stmt))
        return false;
    sqlite3_stmt* s = stmt.get();
    BindText(s, 1, action);
    sqlite3_bind_int64(s, 2, afterId);
    BindText(s, 3, p.accomplishKey);
    sqlite3_bind_int64(s, 4, p.moduleId);
    BindText(s, 5, p.manufacturer);
    BindText(s, 6, p.carName);
    BindText(s, 7, p.modelText);
    BindText(s, 8, p.svtText);
    BindText(s, 9, p.time.empty() ? NowUtc() : p.time);
    BindText(s, 10, cause);
    BindText(s, 11, status);
    sqlite3_bind_int64(s, 12, historyId);
    BindText(s, 13, p.service.empty() ? VHApi.apiAddress : p.service);
    BindText(s, 14, p.keys.empty() ? DeploymentKeysIdentity() : p.keys);
    sqlite3_bind_int(s, 15, lost ? 1 : 0);
    if (sqlite3_step(s) != SQLITE_DONE) return false;
    // id is set only on success, from this connection's last insert.
    id = sqlite3_last_insert_rowid(db);
    return true;
}

bool SetStatus(const std::string& path, const PendingReport& r, std::string& why) {
    Db db;
    bool exists = false;
    if (!Open(path, true, db, exists, why)) return false;
    Stmt stmt;
    // Overwrites status, status time, cause, attempts and the lost flag together, so the
    // PendingReport passed in must carry all of them, not just the field that changed.
    if (!Prepare(db.get(),
                 "UPDATE pending_reports SET status = ?1, status_time = ?2, cause = ?3, attempts = ?4, lost = ?6 WHERE "
                 "id = ?5",
                 stmt)) {
        why = Cause(path, db.get());
        return false;
    }
    sqlite3_stmt* s = stmt.get();
    BindText(s, 1, r.status);
    BindText(s, 2, r.statusTime);
    BindText(s, 3, r.cause);
    sqlite3_bind_int(s, 4, r.attempts);
    sqlite3_bind_int64(s, 5, r.id);
    sqlite3_bind_int(s, 6, r.answerLost ? 1 : 0);
    if (sqlite3_step(s) != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

// Takes a waiting report for this sender: false when another sender (the
// window and the companion share the store) took it first.
bool Claim(const std::string& path, int64_t id, std::string& why) {
    Db db;
    bool exists = false;
    if (!Open(path, true, db, exists, why)) return false;
    Stmt stmt;
    // A compare-and-set: the update matches only a row still waiting, so sqlite3_changes is 1 for
    // the one sender that wins and 0 for the rest. False with why empty means the report went to
    // another sender; false with why set means a store error.
    if (!Prepare(db.get(),
                 "UPDATE pending_reports SET status = 'sending', status_time = ?1 WHERE id = ?2 AND status = "
                 "'waiting'",
                 stmt)) {
        why = Cause(path, db.get());
        return false;
    }
    BindText(stmt.get(), 1, NowUtc());
    sqlite3_bind_int64(stmt.get(), 2, id);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return sqlite3_changes(db.get()) == 1;
}

// Only one program sends at a time: it holds this lock for the whole run, and
// the lock ends with it, however it ends. Beside it, the sender's process
// number, to name it.
std::string SendingLockPath(const std::string& path) { return BesideHistory(path, "-reports.lock"); }

// The holder of the lock now has every report: one still marked as taken
// was taken by a sender that ended before its answer came (killed, a power
// cut) and waits again, at once; its request may have reached the service.
void ReleaseClaimsOfEndedSenders(const std::string& path) {
    // Called right after the lock is taken, so no live sender can hold a claim. Setting lost lets
    // a later "used key" refusal of an accomplish count as sent.
    Db db;
    bool exists = false;
    std::string why;
    if (!Open(path, true, db, exists, why)) return;
    sqlite3_exec(db.get(),
                 "UPDATE pending_reports SET status = 'waiting', lost = 1, cause = 'its sender ended before the "
                 "answer came' WHERE status = 'sending'",
                 nullptr, nullptr, nullptr);
}

} // namespace

// Uses the caller's connection and begins no transaction of its own. It adds an accomplish row and
// a done row in status held, both tied to historyId, which SettleHeldReports later releases. ids
// gets both ids, accomplish first, only when both inserts succeed.
bool HoldReports(sqlite3* db, int64_t historyId, const KeptProgramming& programming, std::vector<int64_t>& ids) {
    ids.clear();
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !AddLaterColumns(db)) return false;
    int64_t accomplishId = 0, doneId = 0;
    if (!Insert(db, programming, "accomplish", 0, "", accomplishId, "held", historyId) ||
        !Insert(db, programming, "done", accomplishId, "", doneId, "held", historyId))
        return false;
    ids = {accomplishId, doneId};
    return true;
}

// Copies reports into another store and remaps their ids: historyId goes through newIds (0 when
// absent), and afterId goes through the ids given to reports carried earlier in this call. An
// accomplish must therefore come before its done, as ListReports' id order gives. Example: old
// accomplish 5 becomes 12, so old done 6 with afterId 5 gets afterId 12. Every status but held
// arrives as waiting, and a sending report or one with a lost answer is flagged lost. A failed
// insert is skipped and not counted.
int CarryReports(sqlite3* db, const std::vector<PendingReport>& reports, const std::map<int64_t, int64_t>& newIds) {
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !AddLaterColumns(db)) return 0;
    std::map<int64_t, int64_t> reportIds;
    int carried = 0;
    for (const PendingReport& r : reports) {
        const auto row = newIds.find(r.historyId);
        const auto after = reportIds.find(r.afterId);
        int64_t id = 0;
        // A done whose accomplish is not carried went after a delivered one.
        if (!Insert(db, r.programming, r.action.c_str(), after == reportIds.end() ? 0 : after->second, r.cause, id,
                    r.status == "held" ? "held" : "waiting", row == newIds.end() ? 0 : row->second,
                    r.answerLost || r.status == "sending"))
            continue;
        reportIds[r.id] = id;
        ++carried;
    }
    return carried;
}

bool MarkReportDelivered(const std::string& path, int64_t id, std::string& why) {
    PendingReport r;
    r.id = id;
    r.status = "delivered";
    r.statusTime = NowUtc();
    // attempts is written as 1, and cause as empty, whatever they held before, because SetStatus
    // writes every field.
    r.attempts = 1;
    return SetStatus(path, r, why);
}

bool MarkReportGoing(const std::string& path, int64_t id, bool mayHaveGone, std::string& why) {
    Db db;
    bool exists = false;
    if (!Open(path, true, db, exists, why)) return false;
    Stmt stmt;
    // Changes only the lost flag and leaves the status alone; mayHaveGone says that a request for
    // this report may reach the service.
    if (!Prepare(db.get(), "UPDATE pending_reports SET lost = ?1 WHERE id = ?2", stmt)) {
        why = Cause(path, db.get());
        return false;
    }
    sqlite3_bind_int(stmt.get(), 1, mayHaveGone ? 1 : 0);
    sqlite3_bind_int64(stmt.get(), 2, id);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

bool RefusedAsUsedKey(const std::string& errorText) {
    // The refusal names the report's key; one about the request's own
    // security key ("Invalid security key") is another matter.
    const std::string t = FoldCase(errorText);
    // Matches in folded case. "Key already used" or "Unknown key" give true; "Invalid security
    // key" gives false, as does any text without "key".
    return t.find("key") != std::string::npos && t.find("security key") == std::string::npos &&
           (t.find("unknown") != std::string::npos || t.find("used") != std::string::npos ||
            t.find("not found") != std::string::npos);
}

std::string DeploymentKeysIdentity() {
    const DeploymentValues& d = Deployment();
    // NUL separators keep the four values apart, so moving characters from one value into the next
    // changes the hash.
    const std::string all = d.keyText + '\0' + d.ivText + '\0' + d.identityText + '\0' + d.doneKeyText;
    unsigned char hash[8];
    static const bool ready = sodium_init() >= 0; // the hash needs nothing of it, but comes after it
    (void)ready;
    // An unkeyed 8-byte BLAKE2b digest written as 16 lowercase hex digits (byte 0xA7 gives "a7");
    // it names the keys without holding them.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(all.data()), all.size(), nullptr, 0);
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : hash) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool SettleHeldReports(const std::string& path, int64_t historyId, const std::string& status,
                       const std::string& cause, std::string& why) {
    Db db;
    bool exists = false;
    if (!Open(path, true, db, exists, why)) return false;
    Stmt stmt;
    // Only rows still held for this history row change, and settled rows keep their status, so a
    // second call changes nothing.
    if (!Prepare(db.get(),
                 "UPDATE pending_reports SET status = ?1, status_time = ?2, cause = ?3 WHERE history_id = ?4 AND "
                 "status = 'held'",
                 stmt)) {
        why = Cause(path, db.get());
        return false;
    }
    BindText(stmt.get(), 1, status);
    BindText(stmt.get(), 2, NowUtc());
    BindText(stmt.get(), 3, cause);
    sqlite3_bind_int64(stmt.get(), 4, historyId);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

ReportFailure ClassifyReportFailure(int errorCode) {
    // Only these two codes count as refusals that end a report; every other failure leaves the
    // report waiting for a later try.
    return errorCode == 3021 || errorCode == 4021 ? ReportFailure::Refused : ReportFailure::Undelivered;
}

bool KeepReports(const std::string& path, const KeptProgramming& programming, bool accomplishToo,
                 const std::string& cause, std::vector<int64_t>& ids, std::string& why) {
    ids.clear();
    Db db;
    bool exists = false;
    if (!Open(path, true, db, exists, why)) return false;
    // Both rows or neither: a done kept without its accomplish would go
    // out before the service had the accomplish.
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = Cause(path, db.get());
        return false;
    }
    int64_t accomplishId = 0, doneId = 0;
    // With accomplishToo false only the done row is made, with after_id 0, and ids gets just its
    // id.
    const bool ok = (!accomplishToo || Insert(db.get(), programming, "accomplish", 0, cause, accomplishId)) &&
                    Insert(db.get(), programming, "done", accomplishId, cause, doneId);
    if (!ok) {
        why = Cause(path, db.get());
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = Cause(path, db.get());
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (accomplishId) ids.push_back(accomplishId);
    ids.push_back(doneId);
    return true;
}

bool ListReports(const std::string& path, bool waitingOnly, std::vector<PendingReport>& out, std::string& why) {
    out.clear();
    Db db;
    bool exists = false;
    // Opened read-only, so a reader neither creates the file nor changes its layout. A missing
    // file or table gives an empty list; a damaged file gives an error.
    if (!Open(path, false, db, exists, why)) return false;
    if (!exists) return true;
    bool hasTable = false;
    if (!TableState(db.get(), path, hasTable, why)) return false;
    if (!hasTable) return true;
    Stmt stmt;
    const char* sql = waitingOnly
                          ? " FROM pending_reports WHERE status IN ('waiting', 'sending') ORDER BY id"
                          : " FROM pending_reports ORDER BY id";
    // Columns an older store lacks are selected as the literals '' and 0, so the column indexes
    // read below stay fixed.
    const std::string select = std::string("SELECT id, history_id, action, after_id, accomplish_key, module, "
                                           "manufacturer, car, model, svt, programmed, status, status_time, cause, "
                                           "attempts, ") +
                               (HasColumn(db.get(), "service") ? "service" : "''") + ", " +
                               (HasColumn(db.get(), "deployment_keys") ? "deployment_keys" : "''") + ", " +
                               (HasColumn(db.get(), "lost") ? "lost" : "0") + sql;
    if (!Prepare(db.get(), select.c_str(), stmt)) {
        why = Cause(path, db.get());
        return false;
    }
    sqlite3_stmt* s = stmt.get();
    auto text = [s](int c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PendingReport r;
        r.id = sqlite3_column_int64(s, 0);
        r.historyId = sqlite3_column_int64(s, 1);
        r.action = text(2);
        r.afterId = sqlite3_column_int64(s, 3);
        r.programming.accomplishKey = text(4);
        r.programming.moduleId = static_cast<uint32_t>(sqlite3_column_int64(s, 5));
        r.programming.manufacturer = text(6);
        r.programming.carName = text(7);
        r.programming.modelText = text(8);
        r.programming.svtText = text(9);
        r.programming.time = text(10);
        r.status = text(11);
        r.statusTime = text(12);
        r.cause = text(13);
        r.attempts = sqlite3_column_int(s, 14);
        r.programming.service = text(15);
        r.programming.keys = text(16);
        r.answerLost = sqlite3_column_int(s, 17) != 0;
        out.push_back(std::move(r));
    }
    // A step ending in anything but DONE, such as a store still busy after the timeout, fails the
    // whole listing.
    if (rc != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

int WaitingReportCount(const std::string& path) {
    std::vector<PendingReport> waiting;
    std::string why;
    // A store that cannot be read counts as nothing waiting.
    return ListReports(path, true, waiting, why) ? static_cast<int>(waiting.size()) : 0;
}

int WaitingProgrammingCount(const std::string& path) {
    std::vector<PendingReport> waiting;
    std::string why;
    if (!ListReports(path, true, waiting, why)) return 0;
    std::set<std::string> programmings;
    // Reports of one programming share a key. Example: accomplish 5 and done 6 with afterId 5,
    // both without a history row, both give "report 5" and count once.
    for (const PendingReport& r : waiting)
        programmings.insert(r.historyId != 0                     ? "row " + std::to_string(r.historyId)
                            : r.action == "done" && r.afterId != 0 ? "report " + std::to_string(r.afterId)
                                                                   : "report " + std::to_string(r.id));
    return static_cast<int>(programmings.size());
}

ReportsSent SendWaitingReports(TVHApi& api, const std::string& path, bool toCurrentService) {
    ReportsSent result;
    std::vector<PendingReport> all;
    if (!ListReports(path, false, all, result.problem)) return result;
    size_t toSend = 0;
    // Counted before the lock is taken, so a store with nothing to send never touches the lock
    // file.
    for (const PendingReport& r : all) toSend += r.status == "waiting" || r.status == "sending";
    if (toSend == 0) return result;
    FileLock lock(SendingLockPath(path), 0);
    // Held false with Busy true means another program has the lock; any other failure is returned
    // as the lock's error.
    if (!lock.Held()) {
        if (!lock.Busy()) {
            result.problem = lock.Error();
            return result;
        }
        // Another program sends them now: they are its to count.
        std::string pid;
        // The holder writes this file after locking; when it is empty or absent, no pid is named.
        ReadWholeFile(SendingLockPath(path) + ".pid", pid);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) pid.pop_back();
        result.busy = static_cast<int>(toSend);
        result.problem = "the reports are being sent by another program" + (pid.empty() ? "" : " (pid " + pid + ")");
        return result;
    }
    // Written beside the lock so that a turned-away program can name this one; a failed write does
    // not stop sending.
    ReplaceFileAtomically(SendingLockPath(path) + ".pid", std::to_string(CurrentProcessId()) + "\n", nullptr,
                          NewFileAccess::OwnerOnly);
    ReleaseClaimsOfEndedSenders(path);
    // Read again after the claims of ended senders were released, so those rows now appear as
    // waiting.
    if (!ListReports(path, false, all, result.problem)) return result;
    // The sends below overwrite api's error fields; the caller's values are put back before
    // returning.
    const int32_t keptCode = api.errorCode;
    const std::string keptText = api.errorText;
    std::map<int64_t, const PendingReport*> byId;
    // Pointers into all, which is not resized afterwards, so statuses changed in the loop are seen
    // through them. Rows come in id order, so a done following an accomplish sent in this same run
    // goes out too.
    for (const PendingReport& r : all) byId[r.id] = &r;

    bool away = false;
    const std::string keysNow = DeploymentKeysIdentity();
    for (PendingReport& r : all) {
        if (r.status != "waiting") continue;
        // Made for another service than the one the settings name now, or
        // under other deployment keys: it holds that service's key and is
        // that service's to hear, not this one's.
        const bool otherService = !r.programming.service.empty() && r.programming.service != api.apiAddress;
        const bool otherKeys = !r.programming.keys.empty() && r.programming.keys != keysNow;
        // With toCurrentService this check is skipped and such reports go to the current service.
        // Only the first such report fixes the service and keys that ElsewhereText names.
        if (!toCurrentService && (otherService || otherKeys)) {
            ++result.waiting;
            if (result.elsewhere++ == 0) {
                result.elsewhereService = r.programming.service.empty() ? api.apiAddress : r.programming.service;
                if (otherKeys) result.elsewhereKeys = r.programming.keys;
            }
            continue;
        }
        // Once the service has failed in this run, every later report is only counted as waiting,
        // not tried.
        if (away) {
            ++result.waiting;
            continue;
        }
        if (r.action == "done" && r.afterId != 0) {
            auto it = byId.find(r.afterId);
            // Example: done 6 after accomplish 5. If 5 is waiting or sending, 6 waits; if 5 is
            // sent or delivered, 6 goes; any other status of 5, or no row for it, refuses 6.
            const std::string before = it == byId.end() ? "missing" : it->second->status;
            if (before == "waiting" || before == "sending") {
                ++result.waiting;
                continue;
            }
            if (before != "sent" && before != "delivered") {
                // The service took no accomplish for this programming: a done
                // report alone would stand for a programming it does not know.
                r.status = "refused";
                r.statusTime = NowUtc();
                r.cause = before == "refused" ? "its accomplish report was refused: " + it->second->cause
                                              : "its accomplish report is missing";
                // A failed save ends the run with problem set.
                if (!SetStatus(path, r, result.problem)) break;
                ++result.refused;
                continue;
            }
        }
        std::string claimWhy;
        if (!Claim(path, r.id, claimWhy)) {
            if (!claimWhy.empty()) {
                result.problem = claimWhy;
                break;
            }
            ++result.waiting; // taken by another sender meanwhile
            continue;
        }
        // Counted in memory here; the count reaches the store through SetStatus below.
        ++r.attempts;
        if (r.action == "accomplish") {
            api.SendAccomplish(r.programming.accomplishKey);
        } else {
            const KeptProgramming& p = r.programming;
            api.SendDone(p.moduleId, p.manufacturer, p.carName, p.modelText, p.svtText);
        }
        r.statusTime = NowUtc();
        if (api.errorCode == 0) {
            r.status = "sent";
            r.cause.clear();
            ++result.sent;
        } else if (ClassifyReportFailure(api.errorCode) == ReportFailure::Refused && r.answerLost &&
                   r.action == "accomplish" && RefusedAsUsedKey(api.errorText) && !otherService) {
            // An earlier try reached this service and used its key up; only
            // its answer was lost. The service has it: its done may follow.
            // (Another service never had the key: its refusal stands.)
            r.status = "sent";
            r.cause = "taken at an earlier try whose answer was lost (the service now answers: " + api.errorText + ")";
            ++result.sent;
            ++result.takenEarlier;
        } else if (ClassifyReportFailure(api.errorCode) == ReportFailure::Refused) {
            r.status = "refused";
            r.cause = api.errorText;
            ++result.refused;
        } else {
            // The service is away again: this one and the rest wait. A
            // request that went out whole may have been taken.
            r.status = "waiting";
            // The api's answerLost marks that the request may have arrived; the flag is saved, so
            // it also holds on later tries.
            if (api.answerLost) r.answerLost = true;
            r.cause = api.errorText;
            result.problem = api.errorText;
            ++result.waiting;
            away = true;
        }
        Dump("kept " + r.action + " report " + std::to_string(r.id) + ": " + r.status +
             (r.status == "sent" ? "" : " (" + r.cause + ")"));
        std::string why;
        // Each tried report is saved right after its answer. A run that ends midway leaves only
        // the report in flight as sending, and the next sender releases it as lost.
        if (!SetStatus(path, r, why)) {
            // Sent but not marked: told, so that the dealer knows it may go twice.
            result.problem = "the report went, but its state could not be saved: " + why;
            break;
        }
    }
    api.errorCode = keptCode;
    api.errorText = keptText;
    return result;
}

// A refusal wins at once with its cause; otherwise waiting comes before held, then the latest sent
// time, compared as text. Rows that are only delivered give empty text.
std::string ReportStatusText(const std::vector<PendingReport>& reportsOfRow) {
    std::string sentAt;
    bool waiting = false, held = false;
    for (const PendingReport& r : reportsOfRow) {
        if (r.status == "refused") return "report refused: " + r.cause;
        if (r.status == "waiting" || r.status == "sending") waiting = true;
        if (r.status == "held") held = true;
        if (r.status == "sent") sentAt = std::max(sentAt, r.statusTime);
    }
    if (waiting) return "report waiting";
    if (held) return "report held until the write is checked";
    return sentAt.empty() ? std::string() : "reported later at " + sentAt;
}

// Only reports tied to a history row are shown; an unreadable store leaves every entry as it was.
void FillReportStatus(const std::string& path, std::vector<HistoryEntry>& entries) {
    std::vector<PendingReport> all;
    std::string why;
    if (!ListReports(path, false, all, why)) return;
    std::map<int64_t, std::vector<PendingReport>> byRow;
    for (PendingReport& r : all)
        if (r.historyId != 0) byRow[r.historyId].push_back(std::move(r));
    for (HistoryEntry& e : entries) {
        auto it = byRow.find(e.id);
        if (it != byRow.end()) e.report = ReportStatusText(it->second);
    }
}

std::string ElsewhereText(const ReportsSent& sent, const std::string& current) {
    if (sent.elsewhere == 0) return {};
    const std::string count =
        std::to_string(sent.elsewhere) + (sent.elsewhere == 1 ? " report waits for " : " reports wait for ");
    // The keys wording is used only when the first report kept elsewhere had other keys and names
    // the current service; otherwise the service wording is used.
    if (!sent.elsewhereKeys.empty() && sent.elsewhereService == current)
        return count + sent.elsewhereService + " with the deployment keys " + sent.elsewhereKeys +
               ", not for the deployment keys the program has now (" + DeploymentKeysIdentity() + ")";
    return count + sent.elsewhereService + ", not for the web service the settings name now (" + current + ")";
}

std::string MaskedKey(const std::string& key) {
    // Shows at most a quarter of the key, never more than 4 characters, and stars the rest while
    // keeping the length. Example: 20 characters keep 4, 8 keep 2, 3 keep none.
    const size_t keep = std::min<size_t>(4, key.size() / 4);
    return key.substr(0, keep) + std::string(key.size() - keep, '*');
}

std::string WaitingReportsText(int count) {
    // Example: count 1 gives "1 report waits for the web service"; any other count, 0 included,
    // takes the plural.
    return std::to_string(count) + (count == 1 ? " report waits" : " reports wait") + " for the web service";
}
