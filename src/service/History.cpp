#include "service/History.h"

#include "platform/Calendar.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"
#include "svt/Usvt.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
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

bool Open(const std::string& path, bool create, Db& db, std::string& why) {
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
        return false;
    }
    return true;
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

std::string Quote(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::vector<std::string> Fields(const HistoryEntry& e) {
    return {e.time,         e.action,    std::to_string(e.customerId), ModuleHex(e.moduleId),
            std::to_string(e.firmware), e.manufacturer, e.carName,     e.modelText,
            e.modelCode,    e.result,    e.errorText,                  e.backup,
            e.before,       e.after};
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
    if (!std::filesystem::exists(path)) return true;
    Db db;
    if (!Open(path, false, db, why)) return false;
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
        if (!module.empty() && ModuleHex(e.moduleId).rfind(module, 0) != 0) continue;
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
        for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + Quote(f[i]);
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
        e.time = f[0];
        e.action = f[1];
        e.customerId = std::atoi(f[2].c_str());
        e.moduleId = static_cast<uint32_t>(std::strtoul(f[3].c_str(), nullptr, 16));
        e.firmware = std::atoi(f[4].c_str());
        e.manufacturer = f[5];
        e.carName = f[6];
        e.modelText = f[7];
        e.modelCode = f[8];
        e.result = f[9];
        e.errorText = f[10];
        e.backup = f[11];
        e.before = f[12];
        e.after = f[13];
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
                   std::string& why) {
    HistoryEntry e;
    e.action = action;
    e.customerId = VHApi.customerId;
    e.moduleId = VHApi.moduleId;
    e.firmware = VHApi.firmwareVersion;
    e.manufacturer = manufacturer;
    e.carName = carName;
    e.modelText = modelText;
    e.modelCode = modelCode;
    e.result = ok ? "OK" : "FAILED";
    e.errorText = ok ? std::string() : errorText;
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
