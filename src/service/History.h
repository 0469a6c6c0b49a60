#pragma once
// The programming history: every programming, editor "Write", restore and
// module write, kept in the program folder's history.db (SQLite) so a dealer
// can tell afterwards what went into which module. It is also the journal of
// module writes: a write's row is committed before the write and completed
// after it (WriteJournal.h), so no write goes unrecorded.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HistoryEntry {
    int64_t id = 0;
    std::string time;     // UTC, "2026-12-16T15:29:01Z"
    std::string action;   // "programming", "write", "restore", "module write"
    int customerId = 0;
    uint32_t moduleId = 0;
    int firmware = 0;
    std::string manufacturer, carName, modelText, modelCode;
    // "unfinished" (committed before the write, not completed: the program
    // ended during it), "OK", "FAILED" or "unverified" (no answer to the
    // write or its read-back: the module may hold either set)
    std::string result;
    std::string errorText;
    std::string backup;    // file name of the backup taken before the write; empty when none
    std::string before;    // the module's parameter set before, 176 hex digits; empty when unknown
    std::string after;     // the set written
    uint32_t writtenAs = 0; // the ID the module was written under when not its own (0: its own)
    std::string source;    // the file written, for a write of a file
    std::string checked;   // what the next connect found: "checked at <time>: holds the new set"
    // What became of the completion reports that waited for the web service
    // ("report waiting", "reported later at ...", "report refused: ...");
    // empty when they went at once. Read from the kept reports, not stored here.
    std::string report;
};

// Now as the history writes times: UTC, "2026-12-16T15:29:01Z".
std::string HistoryTimeNow();

// <program folder>history.db
std::string HistoryPath();

// Adds one entry (id and time are filled in when empty). False with the cause
// in why. A history another program holds longer than the busy time-out keeps
// the row in PendingHistoryPath, added by the next write or listing; a
// damaged one is moved aside with its date in the name and a new one takes
// the row (told through HistoryProblemToTell). newId, when given, receives
// the new row's id (0 for a row kept aside).
bool AddHistory(const std::string& path, HistoryEntry entry, std::string& why, int64_t* newId = nullptr);
// A file kept beside the history: history.db and "-pending.csv" give
// history-pending.csv.
std::string BesideHistory(const std::string& path, const std::string& suffix);
// history.db -> history-pending.csv beside it.
std::string PendingHistoryPath(const std::string& path);
// Adds the rows kept in PendingHistoryPath; true when there were none or
// they are in now.
bool AddPendingHistory(const std::string& path, std::string& why);
// How long a write waits for another program to let go of the history.
void SetHistoryBusyTimeoutMs(int ms);
// Commits one row durably before a module write (result "unfinished" unless
// set), in one transaction with the held completion reports of a programming
// (reports: may be null; their ids in reportIds). False with why and, in rc,
// SQLite's code of the failure (a file problem is given the code SQLite would
// use: SQLITE_FULL for a full disk, SQLITE_READONLY for a read-only one).
struct KeptProgramming;
bool BeginHistoryRow(const std::string& path, HistoryEntry entry, const KeptProgramming* reports, int64_t& id,
                     std::vector<int64_t>& reportIds, std::string& why, int& rc);
// Completes a row: its result, its note (the error field) and, when not
// empty, what a later check found.
bool CompleteHistoryRow(const std::string& path, int64_t id, const std::string& result, const std::string& note,
                        const std::string& checked, std::string& why);
// The rows a crash, a power cut or a lost answer left open ("unfinished" or
// "unverified", not checked since) of a module under any of ids, oldest first.
bool OpenHistoryRows(const std::string& path, const std::vector<uint32_t>& ids, std::vector<HistoryEntry>& out,
                     std::string& why);
// One row by id; false when it is not there or the history cannot be read.
bool HistoryRow(const std::string& path, int64_t id, HistoryEntry& out, std::string& why);

// Entries newest first. moduleFilter matches the module ID's hex digits as a
// prefix (case ignored), with or without its leading zeros; carFilter a part of manufacturer, car name or model
// text (case ignored). Empty filters match all. False with why when the
// history cannot be read (a missing file is an empty history; a damaged or
// unreadable one is an error, never an empty list).
bool ListHistory(const std::string& path, const std::string& moduleFilter, const std::string& carFilter,
                 std::vector<HistoryEntry>& out, std::string& why);

// The entries as CSV (a header line, then one line each; fields quoted where
// needed; module and firmware in hex as shown elsewhere). A text starting
// with "=", "+", "-", "@", TAB or CR is written as "'<text>" in quotes, so a
// spreadsheet never runs it as a formula.
std::string HistoryCsv(const std::vector<HistoryEntry>& entries);
// Reads what HistoryCsv wrote. False when the text is not such a table.
bool ParseHistoryCsv(const std::string& text, std::vector<HistoryEntry>& out);

// 88 bytes as hex digits, for the before and after fields.
std::string HistoryImage(const uint8_t* image);

// Records one action of the program on the current state: the module's
// identity from VHApi (or moduleId when given: a module programmed under
// another identity is filed under its own), the set written from svtRecord.
// A failed write whose read-back got no answer is "unverified"; errorText is
// kept on an OK row too, as its note. Failing to write the history returns
// false with why; the caller tells the user once (HistoryProblemToTell).
bool RecordHistory(const std::string& action, const std::string& manufacturer, const std::string& carName,
                   const std::string& modelText, const std::string& modelCode, bool ok,
                   const std::string& errorText, const uint8_t* before, const std::string& backup,
                   std::string& why, std::optional<uint32_t> moduleId = std::nullopt, int64_t* newId = nullptr);
// The first failure (or kept row) of this run as a sentence, to be told once;
// empty after it was taken or when nothing failed.
std::string HistoryProblemToTell();
// Starts the count of "told once" anew, as a new run of the program does.
void ForgetHistoryProblemsTold();
// Keeps a problem of the history to be told once (the first of a run).
void NoteHistoryProblem(const std::string& text);
