// The programming history store: newest first, filters, the CSV export read
// back, and a history that cannot be written saying why.
#include "service/History.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        {"", "audi a", {"A6", "A4"}},
        {"02859011", "q5", {}},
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
                                      Entry("2026-12-16T10:05:00Z", 0x0312AB00, "C4, \"Picasso\"", "FAILED")};
    rows[1].errorText = "Device Error:Timeout 3\n\nsecond line";
    rows[1].backup = "backups/0312AB00/20261216-100459.svt";
    std::vector<HistoryEntry> back;
    ASSERT_TRUE(ParseHistoryCsv(HistoryCsv(rows), back));
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(back[i].time, rows[i].time);
        EXPECT_EQ(back[i].moduleId, rows[i].moduleId);
        EXPECT_EQ(back[i].firmware, rows[i].firmware);
        EXPECT_EQ(back[i].carName, rows[i].carName);
        EXPECT_EQ(back[i].modelCode, rows[i].modelCode);
        EXPECT_EQ(back[i].result, rows[i].result);
        EXPECT_EQ(back[i].errorText, rows[i].errorText);
        EXPECT_EQ(back[i].backup, rows[i].backup);
        EXPECT_EQ(back[i].before, rows[i].before);
        EXPECT_EQ(back[i].after, rows[i].after);
    }
    EXPECT_FALSE(ParseHistoryCsv("time,action\n1,2\n", back));
}

TEST(History, UnwritableHistorySaysWhereAndWhy) {
    TempProgramFolder home;
    const std::string path = home.file("history.db");
    std::filesystem::create_directories(path); // a folder where the file belongs
    std::string why;
    EXPECT_FALSE(AddHistory(path, Entry("", 1, "A4", "OK"), why));
    EXPECT_NE(why.find(path), std::string::npos) << why;
}

} // namespace
