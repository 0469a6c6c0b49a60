#include "service/History.h"

#include "platform/Calendar.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "service/ModuleWriteCheck.h"
#include "svt/Usvt.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr const char* kColumns[] = {"time", "action", "customer", "module", "firmware", "manufacturer", "car",
                                    "model", "model_code", "result", "error", "backup", "before", "after"};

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

bool Open(const std::string& path, bool create, Db& db, std::string& why) {
    why = PlaceProblem(path);
    if (!why.empty()) return false;
    bool created = false;
    if (create && !CreatePrivate(path, created, why)) return false;
    sqlite3* raw = nullptr;
    const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        why = Cause(path, raw);
        return false;
    }
    sqlite3_busy_timeout(raw, 2000);
    if (!create) return true;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
        "action TEXT NOT NULL, customer INTEGER, module INTEGER, firmware INTEGER, manufacturer TEXT, car TEXT, "
        "model TEXT, model_code TEXT, result TEXT, error TEXT, backup TEXT, before TEXT, after TEXT)";
    if (sqlite3_exec(raw, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = Cause(path, raw);
        // A file made here that could not take its table (a full disk) is
        // not left behind as a history without one.
        db.reset();
        if (created) RemoveFile(path);
        return false;
    }
    return true;
}

// True when the history file holds no table yet (made but never written).
bool WithoutTable(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='history'", -1, &raw,
                           nullptr) != SQLITE_OK)
        return false;
    Stmt stmt(raw);
    return sqlite3_step(raw) == SQLITE_DONE;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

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
    const std::string hex = ModuleHex(id);
    const std::string bare = hex.substr(std::min(hex.find_first_not_of('0'), hex.size() - 1));
    return hex.rfind(filter, 0) == 0 || bare.rfind(filter, 0) == 0;
}

std::string pendingProblem;
bool problemTold = false;

} // namespace

std::string HistoryPath() { return ProgramFolder() + "history.db"; }

bool AddHistory(const std::string& path, HistoryEntry e, std::string& why) {
    Db db;
    if (!Open(path, true, db, why)) return false;
    if (e.time.empty()) e.time = NowUtc();
    sqlite3_stmt* raw = nullptr;
    const char* sql =
        "INSERT INTO history (time, action, customer, module, firmware, manufacturer, car, model, model_code, "
        "result, error, backup, before, after) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        why = Cause(path, db.get());
        return false;
    }
    Stmt stmt(raw);
    const std::string texts[] = {e.time, e.action, e.manufacturer, e.carName, e.modelText, e.modelCode,
                                 e.result, e.errorText, e.backup, e.before, e.after};
    const int textIndex[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (size_t i = 0; i < std::size(texts); ++i)
        sqlite3_bind_text(raw, textIndex[i], texts[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 3, e.customerId);
    sqlite3_bind_int64(raw, 4, e.moduleId);
    sqlite3_bind_int64(raw, 5, e.firmware);
    if (sqlite3_step(raw) != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

bool ListHistory(const std::string& path, const std::string& moduleFilter, const std::string& carFilter,
                 std::vector<HistoryEntry>& out, std::string& why) {
    out.clear();
    if (KindOfPath(path) == PathKind::Missing) return true;
    Db db;
    if (!Open(path, false, db, why)) return false;
    if (WithoutTable(db.get())) return true;
    sqlite3_stmt* raw = nullptr;
    const char* sql =
        "SELECT id, time, action, customer, module, firmware, manufacturer, car, model, model_code, result, error, "
        "backup, before, after FROM history ORDER BY time DESC, id DESC";
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        why = Cause(path, db.get());
        return false;
    }
    Stmt stmt(raw);
    auto text = [raw](int c) {
        const unsigned char* t = sqlite3_column_text(raw, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    const std::string module = Upper(moduleFilter);
    const std::string car = Upper(carFilter);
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
        if (!ModuleMatches(e.moduleId, module)) continue;
        if (!car.empty() && Upper(e.manufacturer + " " + e.carName + " " + e.modelText).find(car) == std::string::npos)
            continue;
        out.push_back(e);
    }
    if (rc != SQLITE_DONE) {
        why = Cause(path, db.get());
        return false;
    }
    return true;
}

std::string HistoryCsv(const std::vector<HistoryEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < std::size(kColumns); ++i) out += (i ? "," : "") + std::string(kColumns[i]);
    out += "\n";
    for (const HistoryEntry& e : entries) {
        const std::vector<std::string> f = Fields(e);
        for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
        out += "\n";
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
    if (rows.empty() || rows[0].size() != std::size(kColumns)) return false;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (rows[0][i] != kColumns[i]) return false;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& f = rows[r];
        if (f.size() != std::size(kColumns)) return false;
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
                   std::string& why, std::optional<uint32_t> moduleId) {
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
    if (AddHistory(HistoryPath(), e, why)) return true;
    if (!problemTold && pendingProblem.empty()) pendingProblem = why;
    return false;
}

std::string HistoryProblemToTell() {
    if (pendingProblem.empty()) return {};
    problemTold = true;
    std::string p;
    p.swap(pendingProblem);
    return p;
}
