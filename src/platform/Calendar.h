#pragma once
// Calendar fields of wall-clock times and the local time zone, and the
// upper case of a character by the system's tables.
#include <ctime>

// Calendar fields of t in UTC / in the local time zone.
std::tm UtcFields(time_t t);
std::tm LocalFields(time_t t);

// Seconds the local time zone is ahead of UTC at t, daylight saving included.
long LocalOffsetEast(time_t t);

// The time of calendar fields read as UTC.
time_t TimeOfUtcFields(std::tm fields);

// A time as the history keeps it (UTC, "2026-12-16T15:29:01Z") in the local
// time zone with its offset, "2026-12-16 16:29:01 UTC+01:00"; a text that
// does not read as such a time stays as it is.
#include <string>
std::string LocalTimeWithOffset(const std::string& utc);

// The upper case of one Unicode code point; the code point itself when it
// has none.
char32_t UpperCodePoint(char32_t cp);
