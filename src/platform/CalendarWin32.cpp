#include "platform/Calendar.h"

#include <windows.h>

std::tm UtcFields(time_t t) {
    std::tm tm{};
    gmtime_s(&tm, &t);
    return tm;
}

std::tm LocalFields(time_t t) {
    std::tm tm{};
    localtime_s(&tm, &t);
    return tm;
}

long LocalOffsetEast(time_t t) {
    // The local fields read back as if they were UTC differ from t by the offset.
    std::tm local = LocalFields(t);
    local.tm_isdst = 0;
    return static_cast<long>(_mkgmtime(&local) - t);
}

time_t TimeOfUtcFields(std::tm fields) { return _mkgmtime(&fields); }

char32_t UpperCodePoint(char32_t cp) {
    if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return cp; // the table covers the basic plane
    wchar_t c[2] = {static_cast<wchar_t>(cp), 0};
    CharUpperBuffW(c, 1);
    return static_cast<char32_t>(c[0]);
}
