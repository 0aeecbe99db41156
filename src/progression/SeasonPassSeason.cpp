/*
 * Labels a moment with its UTC month and compares such labels as text, while the month's end comes
 * from calendar arithmetic rather than a fixed count of days.
 */
#include "progression/SeasonPassSeason.h"

#include <chrono>

#include "core/numbers/NumberText.h"
#include "framework/idle/UtcCalendar.h"

namespace quorbit {
namespace {

// Without a colon rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string_view AfterLastColon(std::string_view id) { return id.substr(id.rfind(':') + 1); }

}  // namespace

std::string SeasonPassSeason::Id(std::string_view name, std::int64_t unixSeconds) {
    // "yyyyMM" is the day key less its day.
    const std::string day = halvicorn::DayKey(halvicorn::UtcDay(halvicorn::UtcTimeFromUnixSeconds(unixSeconds)));
    return std::string(name) + ":" + day.substr(0, 6);
}

bool SeasonPassSeason::IsSamePeriod(std::string_view storedId, std::string_view currentId) {
    if (NumberText::Trim(storedId).empty() || NumberText::Trim(currentId).empty()) return false;
    if (storedId.find(':') == std::string_view::npos) {
        // The colon must follow the name directly: "abc" matches "abc:202401" but not
        // "abcd:202401".
        return currentId.size() > storedId.size() && currentId.starts_with(storedId) &&
               currentId[storedId.size()] == ':';
    }
    if (currentId.find(':') == std::string_view::npos) return false;
    return AfterLastColon(storedId) == AfterLastColon(currentId);
}

std::int64_t SeasonPassSeason::NextMonthStart(std::int64_t unixSeconds) {
    const std::chrono::year_month_day date{halvicorn::UtcDay(halvicorn::UtcTimeFromUnixSeconds(unixSeconds))};
    // Adding a month to a year_month carries into the year: 2024/12 becomes 2025/01.
    const std::chrono::year_month next = date.year() / date.month() + std::chrono::months(1);
    return std::chrono::sys_seconds(std::chrono::sys_days(next / 1)).time_since_epoch().count();
}

}  // namespace quorbit
