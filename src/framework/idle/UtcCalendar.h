#pragma once
// UTC moments and the "yyyyMMdd" day keys read from them. All calendar arithmetic of
// the idle rules lives here.

#include <chrono>
#include <string>

namespace halvicorn {

// A moment in UTC, to the microsecond.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// The moment named by Unix seconds (UTC, with fraction), rounded to the microsecond.
UtcTime UtcTimeFromUnixSeconds(double unixSeconds);

// The UTC calendar day the moment falls on (moments before 1970 round down, not toward 0).
std::chrono::sys_days UtcDay(UtcTime moment);

// The day as "yyyyMMdd", the year padded to four digits.
std::string DayKey(std::chrono::sys_days day);

}  // namespace halvicorn
