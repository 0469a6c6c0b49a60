#include "platform/Calendar.h"

#include <cstdio>
#include <cstdlib>

// Parses a UTC stamp of exactly 20 characters ending in 'Z' and reprints it in local time with a
// signed hours:minutes offset. Any text that fails a step comes back unchanged.
std::string LocalTimeWithOffset(const std::string& utc) {
    std::tm f{};
    char z = 0;
    if (utc.size() != 20 || std::sscanf(utc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &f.tm_year, &f.tm_mon, &f.tm_mday,
                                        &f.tm_hour, &f.tm_min, &f.tm_sec, &z) != 7 || z != 'Z')
        return utc;
    // std::tm counts years from 1900 and months from 0.
    f.tm_year -= 1900;
    f.tm_mon -= 1;
    const time_t t = TimeOfUtcFields(f);
    // The value -1 means the fields do not map to a time.
    if (t == static_cast<time_t>(-1)) return utc;
    const std::tm local = LocalFields(t);
    const long offset = LocalOffsetEast(t);
    // An offset of -16200 seconds gives 270 minutes and the '-' sign, printed as "UTC-04:30".
    const long minutes = std::labs(offset) / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  minutes / 60, minutes % 60);
    return text;
}
