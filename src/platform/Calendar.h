#pragma once
// Calendar fields of wall-clock times and the local time zone, and the
// upper case of a character by the system's tables.
#include <ctime>

// Calendar fields of t in UTC / in the local time zone.
std::tm UtcFields(time_t t);
std::tm LocalFields(time_t t);

// Seconds the local time zone is ahead of UTC at t, daylight saving included.
long LocalOffsetEast(time_t t);

// The upper case of one Unicode code point; the code point itself when it
// has none.
char32_t UpperCodePoint(char32_t cp);
