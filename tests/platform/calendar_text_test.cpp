// Times the companion shows: the history's UTC times in the local zone with
// their offset, daylight saving included.
#include "platform/Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#ifndef _WIN32
TEST(CalendarText, UtcTimesAreShownLocalWithTheirOffset) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    // Central European time by its rule (no zone files needed).
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(LocalTimeWithOffset("2026-12-16T15:29:01Z"), "2026-12-16 16:29:01 UTC+01:00");
    EXPECT_EQ(LocalTimeWithOffset("2026-07-01T23:30:00Z"), "2026-07-02 01:30:00 UTC+02:00");
    setenv("TZ", "<-0330>3:30", 1);
    tzset();
    EXPECT_EQ(LocalTimeWithOffset("2026-12-16T02:00:00Z"), "2026-12-15 22:30:00 UTC-03:30");
    for (const char* kept : {"", "now", "2026-12-16 15:29:01", "2026-12-16T15:29:01+01:00"})
        EXPECT_EQ(LocalTimeWithOffset(kept), kept);
    if (before) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}
#endif
