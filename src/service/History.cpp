#include "service/History.h"

#include "platform/Calendar.h"
#include "platform/Files.h"
#include "platform/FolderTrust.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFold.h"
#include "service/Ctl_harlin.h"
#include "service/ModuleWriteCheck.h"
#include "service/PendingReports.h"
#include "svt/Usvt.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace {

constexpr const char* kColumns[] = {"time", "action", "customer", "module", "firmware", "manufacturer", "car",
                                    "model", "model_code", "result", "error", "backup", "before", "after"};
// What became of the completion reports: written by the export, and read
// whether a table has it or not (kept-rows files of older versions do not).
constexpr const char* kReportColumn = "report";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

std::string Cause(const std::string& path, sqlite3* db) {
    return path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
}

// What stands in the history file's place when it is not a file.
std::string PlaceProblem(const std::string& path) {
    const PathKind kind = KindOfPath(path);
    if (kind == PathKind::Folder) return path + ": is a folder, not the history file";
    if (kind == PathKind::Link && !FileExists(path) && !DirectoryExists(path))
        return path + ": is a link to a file that does not exist";
    return {};
}

// A new history file is the user's alone (it names modules and cars); made
// here so that SQLite, which would make it readable for all, finds it.
bool CreatePrivate(const std::string& path, bool& created, std::string& why) {
    created = false;
    if (KindOfPath(path) != PathKind::Missing) return true;
    std::FILE* f = CreateFileForWriting(path, true, NewFileAccess::OwnerOnly);
    if (!f) {
        why = path + ": " + ErrorWords(errno);
        return false;
    }
    std::fclose(f);
    created = true;
    return true;
}

int busyTimeoutMs = 5000;

// The SQLite code a file error stands for, so that one classification
// serves both.
int CodeOfErrno(int err) {
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SQLITE_FULL;
    case EROFS: case EACCES: case EPERM: return SQLITE_READONLY;
    default: return SQLITE_CANTOPEN;
    }
}

// The columns the journal added to older histories.
bool HasColumn(sqlite3* db, const char* name);
bool AddNewColumns(sqlite3* db) {
    for (const char* column : {"written_as INTEGER NOT NULL DEFAULT 0", "source TEXT", "checked TEXT"}) {
        const std::string name = std::string(column).substr(0, std::string(column).find(' '));
        if (HasColumn(db, name.c_str())) continue;
        const std::string alter = "ALTER TABLE history ADD COLUMN " + std::string(column);
        if (sqlite3_exec(db, alter.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

bool HasColumn(sqlite3* db, const char* name) {
    sqlite3_stmt* raw = nullptr;
    const std::string probe = "SELECT " + std::string(name) + " FROM history LIMIT 0";
    const bool has = sqlite3_prepare_v2(db, probe.c_str(), -1, &raw, nullptr) == SQLITE_OK;
    sqlite3_finalize(raw);
    return has;
}

// An older history read where it cannot be written keeps its columns; the
// reader asks for the new ones only where they are.
bool AddNewColumnsIfWritable(sqlite3* db) {
    return sqlite3_db_readonly(db, "main") == 1 || AddNewColumns(db);
}

// Opens the history; rc, when given, gets SQLite's code of a failure
// (SQLITE_BUSY for a file another program holds, SQLITE_NOTADB or
// SQLITE_CORRUPT for a damaged one). A reader opens it for writing where it
// may, so that a commit a crash left half done is rolled back, not refused.
bool Open(const std::string& path, bool create, Db& db, std::string& why, int* rc = nullptr) {
    if (rc) *rc = SQLITE_OK;
    why = PlaceProblem(path);
    if (!why.empty()) return false;
    bool created = false;
    if (create && !CreatePrivate(path, created, why)) {
        if (rc) *rc = CodeOfErrno(errno);
        return false;
    }
    sqlite3* raw = nullptr;
    // A link in the history's place is not followed: the history is written
    // where the program folder says, never where someone pointed it.
    const int flags = (create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
    int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    if (!create && opened != SQLITE_OK) {
        sqlite3_close(raw);
        raw = nullptr;
        opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    }
    db.reset(raw);
    if (opened != SQLITE_OK) {
        if (rc) *rc = opened;
        why = Cause(path, raw);
        // A folder that is not the user's is said as such, not as a file
        // SQLite could not open.
        const size_t slash = path.find_last_of("/\\");
        const std::string trust = ProgramFolderTrustProblem(slash == std::string::npos ? "." : path.substr(0, slash + 1));
        if (!trust.empty()) why = trust;
        return false;
    }
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    if (!create) return true;
    // A row is on the disk when its commit returns: a power cut right after
    // must not take the record of a module write.
    sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const char* schema =
        "CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
        "action TEXT NOT NULL, customer INTEGER, module INTEGER, firmware INTEGER, manufacturer TEXT, car TEXT, "
        "model TEXT, model_code TEXT, result TEXT, error TEXT, backup TEXT, before TEXT, after TEXT, "
        "written_as INTEGER NOT NULL DEFAULT 0, source TEXT, checked TEXT)";
    int made = sqlite3_exec(raw, schema, nullptr, nullptr, nullptr);
    if (made == SQLITE_OK && !AddNewColumns(raw)) made = sqlite3_errcode(raw);
    if (made != SQLITE_OK) {
        if (rc) *rc = made;
        why = Cause(path, raw);
        // A file made here that could not take its table (a full disk) is
        // not left behind as a history without one.
        db.reset();
        if (created) RemoveFile(path);
        return false;
    }
    return true;
}

// Whether the history file holds its table yet (made but never written:
// none). False with why when the file cannot be read at all (damaged, not
// a database, not readable): that is no empty history.
bool TableState(sqlite3* db, const std::string& path, bool& hasTable, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='history'", -1, &raw,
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
    hasTable = rc == SQLITE_ROW;
    if (hasTable && !AddNewColumnsIfWritable(db)) {
        why = Cause(path, db);
        return false;
    }
    return true;
}

// Filters match without regard to case, in every script and whatever the
// PC's locale (no C library case functions on people's text).
std::string Folded(const std::string& s) { return FoldCase(s); }

std::string ModuleHex(uint32_t id) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
}

std::string NowUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm utc = UtcFields(now);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// A text a spreadsheet would take for a formula.
bool StartsLikeFormula(const std::string& text) {
    return !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
}

// A formula, or a text that looks neutralised already ("'=..."), so that
// taking one "'" off when reading restores exactly what was written.
bool NeedsMark(const std::string& text) {
    const size_t k = text.find_first_not_of('\'');
    return k != std::string::npos && StartsLikeFormula(text.substr(k));
}

// One text field: quoted where needed, and a text from outside that starts
// like a formula gets a leading "'" inside the quotes, so that a spreadsheet
// shows it as text; ParseHistoryCsv takes the "'" off again.
std::string TextField(const std::string& field) {
    const bool neutralise = NeedsMark(field);
    if (!neutralise && field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = neutralise ? "\"'" : "\"";
    for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string UntextField(const std::string& field) {
    return !field.empty() && field[0] == '\'' && NeedsMark(field.substr(1)) ? field.substr(1) : field;
}

std::string FirmwareHex(int firmware) {
    char text[9];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(firmware) & 0xFFFF);
    return text;
}

// The numbers are the program's own and written as shown elsewhere
// (module and firmware in hex); every other field is text.
std::vector<std::string> Fields(const HistoryEntry& e) {
    return {TextField(e.time),         TextField(e.action),    std::to_string(e.customerId),
            ModuleHex(e.moduleId),     FirmwareHex(e.firmware), TextField(e.manufacturer),
            TextField(e.carName),      TextField(e.modelText), TextField(e.modelCode),
            TextField(e.result),       TextField(e.errorText), TextField(e.backup),
            TextField(e.before),       TextField(e.after)};
}

// The module filter: a prefix of the eight hex digits, or of the ID written
// without its leading zeros ("2859011" finds 02859011).
bool ModuleMatches(uint32_t id, const std::string& filter) {
    if (filter.empty()) return true;
    const std::string hex = Folded(ModuleHex(id)); // folded as the filter is
    const std::string bare = hex.substr(std::min(hex.find_first_not_of('0'), hex.size() - 1));
    return hex.rfind(filter, 0) == 0 || bare.rfind(filter, 0) == 0;
}

std::string pendingProblem;
bool problemTold = false;

// Keeps what is to be told once: a failure, or a notice of a row that was
// kept all the same.
void Tell(const std::string& text) {
    if (!problemTold && pendingProblem.empty()) pendingProblem = text;
}

bool Busy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }
bool Damaged(int rc) { return (rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT; }


// Inserts one row into an open history; SQLite's code of a failure in rc.
bool Insert(sqlite3* db, const std::string& path, const HistoryEntry& e, std::string& why, int& rc) {
    sqlite3_stmt* raw = nullptr;
    const char* sql =
        "INSERT INTO history (time, action, customer, module, firmware, manufacturer, car, model, model_code, "
        "result, error, backup, before, after, written_as, source, checked) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
        "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)";
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        why = Cause(path, db);
        return false;
    }
    Stmt stmt(raw);
    const std::string texts[] = {e.time,      e.action,    e.manufacturer, e.carName, e.modelText, e.modelCode,
                                 e.result,    e.errorText, e.backup,       e.before,  e.after,     e.source,
                                 e.checked};
    const int textIndex[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
    for (size_t i = 0; i < std::size(texts); ++i)
        sqlite3_bind_text(raw, textIndex[i], texts[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 3, e.customerId);
    sqlite3_bind_int64(raw, 4, e.moduleId);
    sqlite3_bind_int64(raw, 5, e.firmware);
    sqlite3_bind_int64(raw, 15, e.writtenAs);
    rc = sqlite3_step(raw);
    if (rc != SQLITE_DONE) {
        why = Cause(path, db);
        return false;
    }
    rc = SQLITE_OK;
    return true;
}

// Rows that could not be written while another program held the history,
// kept beside it until they can be added.
bool KeepPending(const std::string& path, const HistoryEntry& e) {
    const std::string pending = PendingHistoryPath(path);
    std::string text;
    std::vector<HistoryEntry> rows;
    if (ReadWholeFile(pending, text) && !ParseHistoryCsv(text, rows)) return false;
    rows.push_back(e);
    return ReplaceFileAtomically(pending, HistoryCsv(rows), nullptr, NewFileAccess::OwnerOnly);
}

bool AlreadyIn(sqlite3* db, const HistoryEntry& e) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM history WHERE time = ?1 AND action = ?2 AND module = ?3 AND after = ?4 "
                           "AND result = ?5",
                           -1, &raw, nullptr) != SQLITE_OK)
        return false;
    Stmt stmt(raw);
    sqlite3_bind_text(raw, 1, e.time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, e.action.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 3, e.moduleId);
    sqlite3_bind_text(raw, 4, e.after.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 5, e.result.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(raw) == SQLITE_ROW;
}

// Adds the kept rows to an open history, in one transaction, and removes
// their file; false (the file stays) when they cannot be added now.
bool AddPending(sqlite3* db, const std::string& path, std::string& why, int& rc) {
    const std::string pending = PendingHistoryPath(path);
    std::string text;
    if (!FileExists(pending) || !ReadWholeFile(pending, text)) return true;
    std::vector<HistoryEntry> rows;
    if (!ParseHistoryCsv(text, rows)) {
        why = pending + ": is not a table of history rows; it is left as it is";
        return true;
    }
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = Cause(path, db);
        return false;
    }
    for (const HistoryEntry& e : rows) {
        // A row that is in already (its file outlived a crash between the
        // commit and its removal) is not added twice.
        if (AlreadyIn(db, e)) continue;
        if (!Insert(db, path, e, why, rc)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = Cause(path, db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Only now that the rows are on the disk does their file go.
    std::string removed;
    if (!RemoveFile(pending, &removed))
        Tell("Could not remove " + pending + " after its rows went into the history: " + removed);
    return true;
}

// Opens the history for writing, adds the kept rows and then e (its id in
// newId, when given).
bool WriteRow(const std::string& path, const HistoryEntry& e, std::string& why, int& rc, int64_t* newId) {
    Db db;
    if (!Open(path, true, db, why, &rc)) return false;
    if (!AddPending(db.get(), path, why, rc)) return false;
    if (!Insert(db.get(), path, e, why, rc)) return false;
    if (newId) *newId = sqlite3_last_insert_rowid(db.get());
    return true;
}

// "history-damaged-20261217-081500.db" beside the history.
std::string DamagedName(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm utc = UtcFields(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = BesideHistory(path, "-damaged-" + std::string(stamp) + ".db");
    for (int n = 2; FileExists(name) && n < 100; ++n)
        name = BesideHistory(path, "-damaged-" + std::string(stamp) + "-" + std::to_string(n) + ".db");
    return name;
}

// The rows matching where (all when empty), in order. A missing file, or one
// made but never written, is an empty history; one that cannot be read is an
// error with its cause.
bool SelectRows(const std::string& path, const std::string& where, const char* order,
                std::vector<HistoryEntry>& out, std::string& why) {
    out.clear();
    if (KindOfPath(path) == PathKind::Missing) return true;
    Db db;
    if (!Open(path, false, db, why)) return false;
    bool hasTable = false;
    if (!TableState(db.get(), path, hasTable, why)) return false;
    if (!hasTable) return true;
    const auto column = [&db](const char* name, const char* instead) {
        return HasColumn(db.get(), name) ? std::string(name) : std::string(instead);
    };
    const std::string sql = "SELECT id, time, action, customer, module, firmware, manufacturer, car, model, "
                            "model_code, result, error, backup, before, after, " +
                            column("written_as", "0") + ", " + column("source", "''") + ", " +
                            column("checked", "''") + " FROM history" + (where.empty() ? "" : " WHERE " + where) +
                            " ORDER BY " + order;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        why = Cause(path, db.get());
        return false;
    }
    Stmt stmt(raw);
    auto text = [raw](int c) {
        const unsigned char* t = sqlite3_column_text(raw, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        HistoryEntry e;
        e.id = sqlite3_column_int64(raw, 0);
        e.time = text(1);
        e.action = text(2);
        e.customerId = static_cast<int>(sqlite3_column_int64(raw, 3));
        e.moduleId = static_cast<uint32_t>(sqlite3_column_int64(raw, 4));
        e.firmware = static_cast<int>(sqlite3_column_int64(raw, 5));
        e.manufacturer = text(6);
        e.carName = text(7);
        e.modelText = text(8);
        e.modelCode = text(9);
        e.result = text(10);
        e.errorText = text(11);
        e.backup = text(12);
        e.before = text(13);
        e.after = text(14);
        e.writtenAs = static_cast<uint32_t>(sqlite3_column_int64(raw, 15));
        e.source = text(16);
        e.checked = text(17);
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

// A damaged history must not leave every later write unrecorded: it is kept
// aside for whoever wants to rescue it, and a new one takes its place. What
// can still be read of it that is not finished (writes left open, reports
// still to send) goes into the new one. told: the sentence for the dealer.
bool MoveDamagedAside(const std::string& path, std::string& why, std::string& told) {
    const std::string cause = why;
    const std::string aside = DamagedName(path);
    std::string moved;
    if (!RenameFile(path, aside, &moved)) {
        why = cause + " (it could not be moved aside to " + aside + ": " + moved + ")";
        return false;
    }
    for (const char* extra : {"-journal", "-wal", "-shm"})
        if (FileExists(path + extra)) RenameFile(path + extra, aside + extra);
    told = cause + ": the damaged history was moved to " + aside + " and a new history took its place";
    // Whatever of it can still be read.
    std::vector<HistoryEntry> open;
    std::string unread;
    const bool rowsRead = SelectRows(aside, "result = 'unfinished' OR result = 'unverified'", "id", open, unread);
    std::vector<PendingReport> reports;
    const bool reportsRead = ListReports(aside, true, reports, unread) && rowsRead;
    int carried = 0, reportsCarried = 0;
    if (!open.empty() || !reports.empty()) {
        Db db;
        int rc = SQLITE_OK;
        std::string failed;
        if (Open(path, true, db, failed, &rc)) {
            std::map<int64_t, int64_t> newIds;
            for (const HistoryEntry& e : open) {
                if (Insert(db.get(), path, e, failed, rc)) {
                    newIds[e.id] = sqlite3_last_insert_rowid(db.get());
                    ++carried;
                }
            }
            reportsCarried = CarryReports(db.get(), reports, newIds);
        }
    }
    if (carried || reportsCarried)
        told += "; " + std::to_string(carried) + " open write(s) and " + std::to_string(reportsCarried) +
                " waiting report(s) were carried over to it";
    if (!reportsRead)
        told += "; what it held could not be read (" + unread +
                "): writes left open and reports still to send may be in it";
    return true;
}

} // namespace

std::string HistoryPath() { return ProgramFolder() + "history.db"; }

std::string HistoryTimeNow() { return NowUtc(); }

std::string BesideHistory(const std::string& path, const std::string& suffix) {
    const bool db = path.size() > 3 && path.compare(path.size() - 3, 3, ".db") == 0;
    return (db ? path.substr(0, path.size() - 3) : path) + suffix;
}

std::string PendingHistoryPath(const std::string& path) { return BesideHistory(path, "-pending.csv"); }

void SetHistoryBusyTimeoutMs(int ms) { busyTimeoutMs = ms; }

bool AddHistory(const std::string& path, HistoryEntry e, std::string& why, int64_t* newId) {
    if (newId) *newId = 0;
    if (e.time.empty()) e.time = NowUtc();
    int rc = SQLITE_OK;
    if (WriteRow(path, e, why, rc, newId)) return true;
    if (Damaged(rc)) {
        std::string told;
        if (!MoveDamagedAside(path, why, told)) return false;
        if (!WriteRow(path, e, why, rc, newId)) return false;
        Tell(told + "; it holds this row");
        return true;
    }
    if (Busy(rc)) {
        // Another program (a database viewer, a backup tool) holds the file
        // longer than we wait: the row waits beside it for the next write.
        const std::string pending = PendingHistoryPath(path);
        if (KeepPending(path, e)) {
            why += " (another program holds the history; this row is kept in " + pending +
                   " and added at the next start)";
            return false;
        }
        why += " (and it could not be kept in " + pending + " either)";
    }
    return false;
}

bool AddPendingHistory(const std::string& path, std::string& why) {
    if (!FileExists(PendingHistoryPath(path))) return true;
    Db db;
    int rc = SQLITE_OK;
    if (!Open(path, true, db, why, &rc)) return false;
    return AddPending(db.get(), path, why, rc);
}

bool ListHistory(const std::string& path, const std::string& moduleFilter, const std::string& carFilter,
                 std::vector<HistoryEntry>& out, std::string& why) {
    out.clear();
    // Rows kept while the history was held are shown with the others.
    std::string kept;
    if (!AddPendingHistory(path, kept)) Tell("Could not save " + kept);
    std::vector<HistoryEntry> all;
    if (!SelectRows(path, "", "time DESC, id DESC", all, why)) return false;
    const std::string module = Folded(moduleFilter);
    const std::string car = Folded(carFilter);
    for (HistoryEntry& e : all) {
        // A module programmed under the customer's type is found by either ID.
        if (!ModuleMatches(e.moduleId, module) && !(e.writtenAs != 0 && ModuleMatches(e.writtenAs, module))) continue;
        if (!car.empty() &&
            Folded(e.manufacturer + " " + e.carName + " " + e.modelText + " " + e.source).find(car) == std::string::npos)
            continue;
        out.push_back(std::move(e));
    }
    FillReportStatus(path, out);
    return true;
}

bool OpenHistoryRows(const std::string& path, const std::vector<uint32_t>& ids, std::vector<HistoryEntry>& out,
                     std::string& why) {
    out.clear();
    if (ids.empty()) return true;
    std::string in;
    for (size_t i = 0; i < ids.size(); ++i) in += (i ? ", " : "") + std::to_string(ids[i]);
    const std::string where = "(result = 'unfinished' OR result = 'unverified') AND (checked IS NULL OR checked = '') "
                              "AND (module IN (" + in + ") OR written_as IN (" + in + "))";
    return SelectRows(path, where, "id", out, why);
}

bool HistoryRow(const std::string& path, int64_t id, HistoryEntry& out, std::string& why) {
    std::vector<HistoryEntry> rows;
    if (!SelectRows(path, "id = " + std::to_string(id), "id", rows, why)) return false;
    if (rows.empty()) {
        why = path + ": no history row " + std::to_string(id);
        return false;
    }
    out = rows.front();
    return true;
}

bool BeginHistoryRow(const std::string& path, HistoryEntry e, const KeptProgramming* reports, int64_t& id,
                     std::vector<int64_t>& reportIds, std::string& why, int& rc) {
    id = 0;
    reportIds.clear();
    if (e.time.empty()) e.time = NowUtc();
    if (e.result.empty()) e.result = "unfinished";
    const auto attempt = [&] {
        Db db;
        if (!Open(path, true, db, why, &rc)) return false;
        // Rows kept while another program held the history go in first, in
        // their order.
        std::string kept;
        if (!AddPending(db.get(), path, kept, rc)) Tell("Could not save " + kept);
        rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = Cause(path, db.get());
            return false;
        }
        const auto undo = [&] {
            rc = sqlite3_extended_errcode(db.get());
            if (why.empty()) why = Cause(path, db.get());
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        };
        if (!Insert(db.get(), path, e, why, rc)) return undo();
        id = sqlite3_last_insert_rowid(db.get());
        if (reports && !HoldReports(db.get(), id, *reports, reportIds)) {
            why.clear();
            return undo();
        }
        rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why.clear();
            return undo();
        }
        return true;
    };
    if (attempt()) return true;
    id = 0;
    reportIds.clear();
    if (!Damaged(rc)) return false;
    std::string moved;
    if (!MoveDamagedAside(path, why, moved)) return false;
    if (!attempt()) return false;
    Tell(moved);
    return true;
}

bool CompleteHistoryRow(const std::string& path, int64_t id, const std::string& result, const std::string& note,
                        const std::string& checked, std::string& why) {
    Db db;
    int rc = SQLITE_OK;
    if (!Open(path, true, db, why, &rc)) return false;
    sqlite3_stmt* raw = nullptr;
    const char* sql = checked.empty() ? "UPDATE history SET result = ?1, error = ?2 WHERE id = ?3"
                                      : "UPDATE history SET result = ?1, error = ?2, checked = ?4 WHERE id = ?3";
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        why = Cause(path, db.get());
        return false;
    }
    Stmt stmt(raw);
    sqlite3_bind_text(raw, 1, result.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, note.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 3, id);
    if (!checked.empty()) sqlite3_bind_text(raw, 4, checked.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    if (sqlite3_changes(db.get()) != 1) {
        why = path + ": no history row " + std::to_string(id);
        return false;
    }
    return true;
}

std::string HistoryCsv(const std::vector<HistoryEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < std::size(kColumns); ++i) out += (i ? "," : "") + std::string(kColumns[i]);
    out += std::string(",") + kReportColumn + "\n";
    for (const HistoryEntry& e : entries) {
        const std::vector<std::string> f = Fields(e);
        for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
        out += "," + TextField(e.report) + "\n";
    }
    return out;
}

bool ParseHistoryCsv(const std::string& text, std::vector<HistoryEntry>& out) {
    out.clear();
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& cell = rows.back().back();
        if (quoted) {
            if (c != '"') cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else {
            cell += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    if (rows.empty()) return false;
    const size_t columns = rows[0].size();
    const bool withReport = columns == std::size(kColumns) + 1 && rows[0].back() == kReportColumn;
    if (columns != std::size(kColumns) && !withReport) return false;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (rows[0][i] != kColumns[i]) return false;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& f = rows[r];
        if (f.size() != columns) return false;
        HistoryEntry e;
        e.time = UntextField(f[0]);
        e.action = UntextField(f[1]);
        e.customerId = std::atoi(f[2].c_str());
        e.moduleId = static_cast<uint32_t>(std::strtoul(f[3].c_str(), nullptr, 16));
        e.firmware = static_cast<int>(std::strtoul(f[4].c_str(), nullptr, 16));
        e.manufacturer = UntextField(f[5]);
        e.carName = UntextField(f[6]);
        e.modelText = UntextField(f[7]);
        e.modelCode = UntextField(f[8]);
        e.result = UntextField(f[9]);
        e.errorText = UntextField(f[10]);
        e.backup = UntextField(f[11]);
        e.before = UntextField(f[12]);
        e.after = UntextField(f[13]);
        if (withReport) e.report = UntextField(f[14]);
        out.push_back(e);
    }
    return true;
}

std::string HistoryImage(const uint8_t* image) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < kSvtSize; ++i) {
        out += digits[image[i] >> 4];
        out += digits[image[i] & 15];
    }
    return out;
}

bool RecordHistory(const std::string& action, const std::string& manufacturer, const std::string& carName,
                   const std::string& modelText, const std::string& modelCode, bool ok,
                   const std::string& errorText, const uint8_t* before, const std::string& backup,
                   std::string& why, std::optional<uint32_t> moduleId, int64_t* newId) {
    HistoryEntry e;
    e.action = action;
    e.customerId = VHApi.customerId;
    e.moduleId = moduleId.value_or(VHApi.moduleId);
    e.firmware = VHApi.firmwareVersion;
    e.manufacturer = manufacturer;
    e.carName = carName;
    e.modelText = modelText;
    e.modelCode = modelCode;
    e.result = ok ? "OK" : VHApi.errorCode == kWriteUnverified ? "unverified" : "FAILED";
    e.errorText = errorText;
    e.backup = backup;
    if (before) e.before = HistoryImage(before);
    uint8_t after[kSvtSize];
    SvtGetImage(after);
    e.after = HistoryImage(after);
    if (AddHistory(HistoryPath(), e, why, newId)) return true;
    Tell("Could not save " + why);
    return false;
}

void NoteHistoryProblem(const std::string& text) { Tell(text); }

void ForgetHistoryProblemsTold() {
    problemTold = false;
    pendingProblem.clear();
}

std::string HistoryProblemToTell() {
    if (pendingProblem.empty()) return {};
    problemTold = true;
    std::string p;
    p.swap(pendingProblem);
    return p;
}
