/*
 * POSIX forms of the calendar helpers, using the reentrant gmtime_r and localtime_r, the tm_gmtoff
 * field, timegm, and a UTF-8 locale for upper case.
 */
#include "platform/Calendar.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

std::tm UtcFields(time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

std::tm LocalFields(time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// tm_gmtoff already holds seconds east of UTC, with daylight saving applied.
long LocalOffsetEast(time_t t) { return LocalFields(t).tm_gmtoff; }

time_t TimeOfUtcFields(std::tm fields) { return timegm(&fields); }

char32_t UpperCodePoint(char32_t cp) {
    // The locale is made once, on the first call. When it cannot be had, every code point comes
    // back unchanged.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), loc)) : cp;
}
