#pragma once
// A thin owner of one SQLite connection and its prepared statements. Values
// always travel as bound parameters; SQL text is never built from input.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQL's "?1".
    SqliteStatement& Bind(int index, const std::string& text);
    SqliteStatement& Bind(int index, int64_t value);
    // True while a row is available; false when done. Throws on an error.
    bool Step();
    // Runs a statement that returns no rows, then resets it for another run.
    void Run();
    std::string Text(int column) const;
    int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens or creates the file (":memory:" for a private in-memory store).
    bool Open(const std::string& path, std::string& error);
    void Close();
    // Runs fixed SQL text (schema, pragmas, transactions). Throws on an error.
    void Exec(const char* sql);
    int64_t LastInsertId() const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};
