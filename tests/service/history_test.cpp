// The programming history store: newest first, filters, the CSV export read
// back, and a history that cannot be written saying why.
#include "service/History.h"
#include "service/PendingReports.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

namespace {

HistoryEntry Entry(const std::string& time, uint32_t module, const std::string& car, const std::string& result) {
    HistoryEntry e;
    e.time = time;
    e.action = "programming";
    e.customerId = 2;
    e.moduleId = module;
    e.firmware = 0x0204;
    e.manufacturer = "Audi";
    e.carName = car;
    e.modelText = "2.0 TFSI 2011-2015";
    e.modelCode = "11-118";
    e.result = result;
    e.before = std::string(176, '0');
    e.after = std::string(176, 'F');
    return e;
}

TEST(History, NewestFirstAndFilteredByModuleOrCar) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::string why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T09:00:00Z", 0x02859011, "A4", "OK"), why)) << why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-16T10:00:00Z", 0x02859011, "A6", "FAILED"), why)) << why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-15T11:00:00Z", 0x0312AB00, "Q5", "OK"), why)) << why;

    struct Case {
        const char* module;
        const char* car;
        std::vector<std::string> cars;
    } cases[] = {
        {"", "", {"A6", "Q5", "A4"}},
        {"02859011", "", {"A6", "A4"}},
        {"0312ab", "", {"Q5"}}, // a prefix, either case
        {"2859011", "", {"A6", "A4"}}, // without the leading zero
        {"312AB", "", {"Q5"}},
        {"0", "", {"A6", "Q5", "A4"}},
        {"28590110", "", {}},
        {"", "audi a", {"A6", "A4"}},
        {"02859011", "q5", {}},
        {"", "AUDI A", {"A6", "A4"}},
    };
    for (const Case& c : cases) {
        std::vector<HistoryEntry> list;
        ASSERT_TRUE(ListHistory(path, c.module, c.car, list, why)) << why;
        std::vector<std::string> cars;
        for (const HistoryEntry& e : list) cars.push_back(e.carName);
        EXPECT_EQ(cars, c.cars) << c.module << "/" << c.car;
    }

    std::vector<HistoryEntry> none;
    EXPECT_TRUE(ListHistory(home.file("missing.db"), "", "", none, why));
    EXPECT_TRUE(none.empty());
}

TEST(History, CsvExportReadsBackTheSameRows) {
    std::vector<HistoryEntry> rows = {Entry("2026-12-16T10:00:00Z", 0x02859011, "A4", "OK"),
                                      Entry("2026-12-16T10:05:00Z", 0x0312AB00, "C4, \"Picasso\"", "FAILED"),
                                      Entry("2026-12-16T10:06:00Z", 0x00000001, ",", "OK")};
    rows[1].errorText = "Device Error:Timeout 3\n\nsecond line";
    rows[1].backup = "backups/0312AB00/20261216-100459.svt";
    rows[1].action = "module write";
    rows[1].customerId = 31000;
    rows[1].manufacturer = "=HYPERLINK(\"http://x\")";
    rows[1].modelText = "'-already marked";
    rows[2].manufacturer = "Citro\u00ebn";
    rows[2].modelText = "'quoted";
    rows[2].modelCode = "-10";
    rows[2].firmware = 0x1A0F;
    rows[1].report = "reported later at 2026-12-16T10:20:00Z";
    std::vector<HistoryEntry> back;
    ASSERT_TRUE(ParseHistoryCsv(HistoryCsv(rows), back));
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].time, rows[i].time);
        EXPECT_EQ(back[i].action, rows[i].action);
        EXPECT_EQ(back[i].customerId, rows[i].customerId);
        EXPECT_EQ(back[i].moduleId, rows[i].moduleId);
        EXPECT_EQ(back[i].firmware, rows[i].firmware);
        EXPECT_EQ(back[i].manufacturer, rows[i].manufacturer);
        EXPECT_EQ(back[i].carName, rows[i].carName);
        EXPECT_EQ(back[i].modelText, rows[i].modelText);
        EXPECT_EQ(back[i].modelCode, rows[i].modelCode);
        EXPECT_EQ(back[i].result, rows[i].result);
        EXPECT_EQ(back[i].errorText, rows[i].errorText);
        EXPECT_EQ(back[i].backup, rows[i].backup);
        EXPECT_EQ(back[i].before, rows[i].before);
        EXPECT_EQ(back[i].after, rows[i].after);
        EXPECT_EQ(back[i].report, rows[i].report);
    }
    EXPECT_FALSE(ParseHistoryCsv("time,action\n1,2\n", back));
    // A table without the report column (kept rows of an older version) still reads.
    std::string older = HistoryCsv({rows[0]});
    older.erase(older.find(",report\n"), 7);
    older.erase(older.rfind(','));
    older += "\n";
    ASSERT_TRUE(ParseHistoryCsv(older, back)) << older;
    EXPECT_EQ(back[0].time, rows[0].time);
}

// How single fields stand in the export: quoted where a reader would split
// them, a leading "'" where a spreadsheet would compute them, the program's
// own numbers as they are.
TEST(History, CsvFieldsAreQuotedAndFormulasNeutralised) {
    struct Case {
        const char* car;
        const char* field;
    } cases[] = {
        {",", "\",\""},
        {"A4", "A4"},
        {"=1+2", "\"'=1+2\""},
        {"+49 123", "\"'+49 123\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        {"\rx", "\"'\rx\""},
        {"'=x", "\"''=x\""},
        {"'plain", "'plain"},
        {"a=b", "a=b"},
    };
    for (const Case& c : cases) {
        HistoryEntry e = Entry("2026-12-16T10:00:00Z", 0x02859011, c.car, "OK");
        e.customerId = 7;
        const std::string csv = HistoryCsv({e});
        const std::string line = csv.substr(csv.find('\n') + 1);
        EXPECT_EQ(line, "2026-12-16T10:00:00Z,programming,7,02859011,0204,Audi," + std::string(c.field) +
                            ",2.0 TFSI 2011-2015,11-118,OK,,," + std::string(176, '0') + "," +
                            std::string(176, 'F') + ",\n") // the report column: empty
            << c.car;
    }
}

TEST(History, UnwritableHistorySaysWhereAndWhy) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::filesystem::create_directories(path); // a folder where the file belongs
    std::string why;
    EXPECT_FALSE(AddHistory(path, Entry("", 1, "A4", "OK"), why));
    EXPECT_NE(why.find(path + ": is a folder"), std::string::npos) << why;
    std::vector<HistoryEntry> list;
    EXPECT_FALSE(ListHistory(path, "", "", list, why));
    EXPECT_NE(why.find(path + ": is a folder"), std::string::npos) << why;

#ifndef _WIN32 // links need rights a Windows user rarely has
    // A link to nowhere in the file's place: said so, nothing made through it.
    const std::string dangling = home.file("dangling.db");
    std::filesystem::create_symlink(home.file("gone/history.db"), dangling);
    EXPECT_FALSE(AddHistory(dangling, Entry("", 1, "A4", "OK"), why));
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
#endif
}

TEST(History, IsPrivateAndAFileWithoutTableReadsAsEmpty) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    // A file left empty (made, then the disk was full) is no history yet.
    WriteFile(path, "");
    std::vector<HistoryEntry> list;
    std::string why;
    EXPECT_TRUE(ListHistory(path, "", "", list, why)) << why;
    EXPECT_TRUE(list.empty());
    std::filesystem::remove(path);

    ASSERT_TRUE(AddHistory(path, Entry("", 1, "A4", "OK"), why)) << why;
#ifndef _WIN32 // Windows files take their folder's rights (the user's profile)
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

// Another program holding the history longer than a write waits does not
// lose the row: it is kept beside the history and added by the next write
// (or listing), once, in its order.
TEST(History, ARowTheHeldHistoryCannotTakeWaitsBesideIt) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::string why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T09:00:00Z", 1, "A4", "OK"), why)) << why;
    SetHistoryBusyTimeoutMs(50);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(AddHistory(path, Entry("2026-12-14T10:00:00Z", 1, "A6", "OK"), why));
    EXPECT_NE(why.find("this row is kept in " + PendingHistoryPath(path) + " and added at the next start"),
              std::string::npos)
        << why;
    EXPECT_FALSE(AddHistory(path, Entry("2026-12-14T11:00:00Z", 1, "Q5", "OK"), why));
    EXPECT_TRUE(std::filesystem::exists(PendingHistoryPath(path)));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SetHistoryBusyTimeoutMs(5000);

    std::vector<HistoryEntry> list;
    ASSERT_TRUE(ListHistory(path, "", "", list, why)) << why;
    std::vector<std::string> cars;
    for (const HistoryEntry& e : list) cars.push_back(e.carName);
    EXPECT_EQ(cars, (std::vector<std::string>{"Q5", "A6", "A4"}));
    EXPECT_FALSE(std::filesystem::exists(PendingHistoryPath(path)));
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T12:00:00Z", 1, "A3", "OK"), why)) << why;
    ASSERT_TRUE(ListHistory(path, "", "", list, why)) << why;
    EXPECT_EQ(list.size(), 4u) << "the kept rows were added once";
}

// A kept-rows file that does not read as a table (cut short) keeps its rows:
// a row that cannot join it is not said to be kept, and the next write to
// the history leaves the file whole for the dealer to look at.
TEST(History, AKeptRowsFileThatDoesNotParseKeepsItsRows) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::string why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T09:00:00Z", 1, "A4", "OK"), why)) << why;
    std::string cut = HistoryCsv({Entry("2026-12-14T09:30:00Z", 1, "A6", "OK")});
    cut.resize(cut.find('\n') + 30); // cut inside its row
    WriteFile(PendingHistoryPath(path), cut);
    std::vector<HistoryEntry> unreadable;
    ASSERT_FALSE(ParseHistoryCsv(cut, unreadable));

    SetHistoryBusyTimeoutMs(50);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(AddHistory(path, Entry("2026-12-14T10:00:00Z", 1, "Q5", "OK"), why));
    EXPECT_EQ(why.find("this row is kept"), std::string::npos) << why;
    EXPECT_NE(why.find("it could not be kept in " + PendingHistoryPath(path)), std::string::npos) << why;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SetHistoryBusyTimeoutMs(5000);
    EXPECT_EQ(ReadFile(PendingHistoryPath(path)), cut);

    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T11:00:00Z", 1, "A3", "OK"), why)) << why;
    EXPECT_EQ(ReadFile(PendingHistoryPath(path)), cut) << "the kept rows were dropped";
}

// A damaged history is moved aside with its date in its name, and a new one
// takes the row; the move is told once.
TEST(History, ADamagedHistoryIsMovedAsideAndANewOneStarted) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    WriteFile(path, std::string(4096, 'x'));
    (void)HistoryProblemToTell();
    std::string why;
    ASSERT_TRUE(RecordHistory("module write", "", "", "", "", true, "", nullptr, "", why)) << why;
    std::vector<HistoryEntry> list;
    ASSERT_TRUE(ListHistory(path, "", "", list, why)) << why;
    EXPECT_EQ(list.size(), 1u);
    std::string aside;
    for (const auto& e : std::filesystem::directory_iterator(home.path()))
        if (e.path().filename().string().rfind("history-damaged-", 0) == 0) aside = e.path().filename().string();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadFile(home.file(aside)), std::string(4096, 'x'));
    const std::string told = HistoryProblemToTell();
    EXPECT_NE(told.find("the damaged history was moved to " + home.file(aside) + " and a new history took its place"),
              std::string::npos)
        << told;
    // Nothing of it could be read: the dealer hears that open writes and
    // waiting reports may be in it, not that there were none.
    EXPECT_NE(told.find("what it held could not be read"), std::string::npos) << told;
    EXPECT_NE(told.find("it holds this row"), std::string::npos) << told;
}

// A damaged history that can still be read in part hands what is not
// finished (a write left open, reports still to send) to the new one.
TEST(History, ADamagedHistoryHandsItsOpenWritesAndWaitingReportsOn) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::string why;
    HistoryEntry open = Entry("2026-12-14T09:00:00Z", 0x02859011, "A4", "unfinished");
    ASSERT_TRUE(AddHistory(path, open, why)) << why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T08:00:00Z", 0x02859011, "A3", "OK"), why)) << why;
    KeptProgramming kept;
    kept.accomplishKey = "KEY";
    kept.moduleId = 0x02859011;
    kept.manufacturer = "Audi";
    std::vector<int64_t> ids;
    ASSERT_TRUE(KeepReports(path, kept, true, "service away", ids, why)) << why;
    // The damage: an index of the history's times whose page is garbage, so
    // that every new row fails while the rows themselves still read.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE INDEX history_time ON history(time)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'history_time'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const long page = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    {
        std::fstream f(FsPath(path), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * 4096);
        const std::string garbage(4096, '\x5a');
        f.write(garbage.data(), garbage.size());
    }
    ForgetHistoryProblemsTold();
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-15T09:00:00Z", 0x02859011, "A6", "OK"), why)) << why;
    const std::string told = HistoryProblemToTell();
    EXPECT_NE(told.find("1 open write(s) and 2 waiting report(s) were carried over"), std::string::npos) << "[" << told << "]";
    std::vector<HistoryEntry> rows;
    ASSERT_TRUE(OpenHistoryRows(path, {0x02859011}, rows, why)) << why;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].carName, "A4");
    std::vector<PendingReport> reports;
    ASSERT_TRUE(ListReports(path, true, reports, why)) << why;
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].action, "accomplish");
    EXPECT_EQ(reports[1].afterId, reports[0].id); // the done still waits for its accomplish
}

// A history that cannot be read is an error with its cause, never an empty
// list: neither its rows nor its waiting reports read as "none".
TEST(History, AnUnreadableHistoryIsAnErrorNotAnEmptyList) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    WriteFile(path, std::string(4096, 'x'));
    std::vector<HistoryEntry> rows;
    std::string why;
    EXPECT_FALSE(ListHistory(path, "", "", rows, why));
    EXPECT_NE(why.find(path), std::string::npos) << why;
    std::vector<PendingReport> reports;
    why.clear();
    EXPECT_FALSE(ListReports(path, true, reports, why));
    EXPECT_NE(why.find("not a database"), std::string::npos) << why;
}

// A commit a crash cut off halfway leaves a hot journal beside the history:
// the next listing rolls it back and shows the rows committed before it.
TEST(History, AHistoryACrashLeftMidCommitStillLists) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::string why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T09:00:00Z", 0x02859011, "A4", "OK"), why)) << why;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A small cache makes the open transaction spill into the file, as a
    // commit under way does.
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < 200; ++i)
        sqlite3_exec(db, ("INSERT INTO history (time, action, result, after) VALUES ('x', 'programming', 'OK', '" +
                          std::string(500, 'A') + "')").c_str(),
                     nullptr, nullptr, nullptr);
    // The crash: the files as they stand now, in a folder of their own.
    TempProgramFolder after;
    const std::string crashed = after.file("history.db");
    std::filesystem::copy_file(path, crashed);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    std::filesystem::copy_file(path + "-journal", crashed + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::vector<HistoryEntry> rows;
    ASSERT_TRUE(ListHistory(crashed, "", "", rows, why)) << why;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].carName, "A4");
}

// Rows kept beside a held history go in once, also when their file
// outlived the commit that took them in (a crash before its removal).
TEST(History, KeptRowsGoInOnceEvenWhenTheirFileOutlivesTheCommit) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::string why;
    ASSERT_TRUE(AddHistory(path, Entry("2026-12-14T09:00:00Z", 0x02859011, "A4", "OK"), why)) << why;
    const std::string kept = HistoryCsv({Entry("2026-12-15T09:00:00Z", 0x02859011, "A6", "OK")});
    WriteFile(PendingHistoryPath(path), kept);
    ASSERT_TRUE(AddPendingHistory(path, why)) << why;
    EXPECT_FALSE(std::filesystem::exists(PendingHistoryPath(path)));
    WriteFile(PendingHistoryPath(path), kept); // as a crash before the removal leaves it
    ASSERT_TRUE(AddPendingHistory(path, why)) << why;
    std::vector<HistoryEntry> rows;
    ASSERT_TRUE(ListHistory(path, "", "", rows, why)) << why;
    EXPECT_EQ(rows.size(), 2u);
}

// A module programmed under the customer's type is found by either ID.
TEST(History, AModuleIsFoundUnderTheIdItWasWrittenAs) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    HistoryEntry e = Entry("2026-12-14T09:00:00Z", 0x00123456, "A4", "OK");
    e.writtenAs = 0x02123456;
    std::string why;
    ASSERT_TRUE(AddHistory(path, e, why)) << why;
    for (const char* filter : {"00123456", "02123456", "2123456"}) {
        std::vector<HistoryEntry> rows;
        ASSERT_TRUE(ListHistory(path, filter, "", rows, why)) << why;
        EXPECT_EQ(rows.size(), 1u) << filter;
    }
}

#ifndef _WIN32
// The history is never opened through a link in its place.
TEST(History, ALinkInTheHistorysPlaceIsNotFollowed) {
    TempProgramFolder home;
    std::string why;
    const std::string elsewhere = home.file("elsewhere.db");
    ASSERT_TRUE(AddHistory(elsewhere, Entry("", 1, "A4", "OK"), why)) << why;
    std::filesystem::create_symlink(elsewhere, home.file("history.db"));
    EXPECT_FALSE(AddHistory(home.file("history.db"), Entry("", 1, "A6", "OK"), why));
    std::vector<HistoryEntry> list;
    ASSERT_TRUE(ListHistory(elsewhere, "", "", list, why)) << why;
    EXPECT_EQ(list.size(), 1u);
}
#endif

} // namespace
