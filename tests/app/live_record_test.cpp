// Live-data recordings: one CSV row per accepted sample, speeds in the unit
// the diagnostics window shows, named after the module and the time.
#include "app/LiveRecord.h"

#include "support/TestSupport.h"
#include "svt/Usvt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// With the km/h unit of 227.5 raw per unit, speedRaw 22750 gives 22750 / 227.5 = 100, and
// cruiseSetRaw 18200 gives 80.
LiveDataValues Sample() {
    LiveDataValues v;
    v.speedRaw = 22750; // 100 km/h, 62 mph
    v.rpm = 2450;
    v.throttleTenths = 123;
    v.cmBits = kCmOnOff | kCmMem2 | kCmS1;
    v.inputBits = kInIgnition | kInNeutral;
    v.engaged = true;
    v.cruiseSetRaw = 18200;  // 80 km/h
    // 22749 / 227.5 = 99.99, which the row shows as 99.
    v.limiterSetRaw = 22749; // 99 km/h: truncated as the window does
    v.lastError = 258;
    return v;
}

// Tap steps 1 and 2 record in km/h and step 3 in mph. In mph, 100 km/h becomes 62, 80 km/h becomes
// 49 (49.7 truncated) and the 99.99 km/h limit becomes 62. throttleTenths 123 is written as 12.3.
TEST(LiveRecord, RowsInTheShownUnit) {
    struct Case {
        unsigned tapStep;
        const char* row;
    } cases[] = {
        {1, "T,100,km/h,2450,12.3,1,0,1,1,1,0,0,0,0,1,0,1,80,99,258"},
        {2, "T,100,km/h,2450,12.3,1,0,1,1,1,0,0,0,0,1,0,1,80,99,258"}, // the last kilometre step
        {3, "T,62,mph,2450,12.3,1,0,1,1,1,0,0,0,0,1,0,1,49,62,258"},
    };
    for (const Case& c : cases) {
        T_SVT_REC r;
        r.setTapStep(c.tapStep);
        EXPECT_EQ(LiveCsvRow("T", Sample(), LiveUnitOfRecord(r)), c.row) << c.tapStep;
    }
    // One column a field of the row.
    const std::string header = LiveCsvHeader();
    const std::string row = cases[0].row;
    // The time text passed first ("T" here) is counted as a column like the others.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
}

TEST(LiveRecord, NamesAndTimesInUtc) {
    const int64_t ms = 1797434941250; // 2026-12-16 15:29:01.250 UTC
    EXPECT_EQ(LiveUtcTime(ms), "2026-12-16T15:29:01.250Z");
    // The module id becomes eight hex digits and the time is cut to whole seconds, so the .250 is
    // dropped from the name.
    EXPECT_EQ(LiveRecordFileName(0x02859011, ms), "live_02859011_20261216-152901.csv");
}

// Each row's first field is the sample's UTC time with milliseconds, and the file starts with the
// header line.
TEST(LiveRecord, WritesHeaderAndRowsAndNeverOverwritesWhenExclusive) {
    TempProgramFolder home;
    const std::string path = home.file("rec.csv");
    std::string error;
    {
        LiveRecorder rec;
        ASSERT_TRUE(rec.Open(path, LiveUnit{227.5f, "km/h"}, true, error)) << error;
        EXPECT_TRUE(rec.Add(Sample(), 1797434941250, error));
        EXPECT_TRUE(rec.Add(Sample(), 1797434941450, error));
        EXPECT_EQ(rec.rows(), 2);
    }
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, LiveCsvHeader() + "\n" + "2026-12-16T15:29:01.250Z,100,km/h,2450,12.3,1,0,1,1,1,0,0,0,0,1,0,1,80,99,258\n" +
                        "2026-12-16T15:29:01.450Z,100,km/h,2450,12.3,1,0,1,1,1,0,0,0,0,1,0,1,80,99,258\n");

    LiveRecorder again;
    // An exclusive open of an existing file fails with the path in the error and leaves the
    // recorded text as it was.
    EXPECT_FALSE(again.Open(path, LiveUnit{227.5f, "km/h"}, true, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), text);
    // Without exclusive mode, a path whose folder does not exist still fails and is named in the
    // error.
    EXPECT_FALSE(again.Open(home.file("no/such/folder.csv"), LiveUnit{227.5f, "km/h"}, false, error));
    EXPECT_NE(error.find("no/such/folder.csv"), std::string::npos) << error;
}

// A recording is the user's alone, and a link in its place is not followed.
TEST(LiveRecord, IsPrivateAndRefusesALinkInItsPlace) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX access rights and links";
#else
    TempProgramFolder home;
    std::string error;
    {
        LiveRecorder rec;
        ASSERT_TRUE(rec.Open(home.file("rec.csv"), LiveUnit{227.5f, "km/h"}, false, error)) << error;
    }
    // Only the owner may read and write the file; group and other bits are all clear.
    EXPECT_EQ(std::filesystem::status(home.file("rec.csv")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    WriteFile(home.file("victim"), "kept");
    std::filesystem::create_symlink(home.file("victim"), home.file("link.csv"));
    LiveRecorder rec;
    // Opening through a symbolic link is refused, and the file the link points to keeps its
    // content.
    EXPECT_FALSE(rec.Open(home.file("link.csv"), LiveUnit{227.5f, "km/h"}, false, error));
    EXPECT_NE(error.find("a link stands in the file's place"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(home.file("victim")), "kept");
#endif
}

} // namespace
