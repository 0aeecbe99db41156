/*
 * Turns Unix seconds into a microsecond moment, a moment into its UTC day, and a day into text.
 */
#include "framework/idle/UtcCalendar.h"

#include <cstdio>

namespace halvicorn {

UtcTime UtcTimeFromUnixSeconds(double unixSeconds) {
    return UtcTime{std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(unixSeconds))};
}

std::chrono::sys_days UtcDay(UtcTime moment) { return std::chrono::floor<std::chrono::days>(moment); }

std::string DayKey(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    // The longest year, -32767, makes ten characters with month and day, so 16 bytes hold any date
    // and its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace halvicorn
