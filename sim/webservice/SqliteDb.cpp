#include "webservice/SqliteDb.h"

#include "platform/Files.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL prepare: ") + sqlite3_errmsg(db));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("SQL step: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    // Ready to be bound and run again.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteDb::~SqliteDb() { Close(); }

bool SqliteDb::Open(const std::string& path, std::string& error) {
    Close();
    // The store holds the issued keys and the reports: made the owner's alone
    // (SQLite gives its journal the same rights).
    if (path != ":memory:" && !FileExists(path)) {
        std::FILE* f = CreateFileForWriting(path, true, NewFileAccess::OwnerOnly);
        if (!f && errno != EEXIST) {
            error = path + ": " + ErrorWords(errno);
            return false;
        }
        if (f) std::fclose(f);
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

void SqliteDb::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteDb::Exec(const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string text = msg ? msg : "unknown error";
        sqlite3_free(msg);
        throw std::runtime_error("SQL: " + text);
    }
}

int64_t SqliteDb::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
