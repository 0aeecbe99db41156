#pragma once
// The season pass's month: its id, whether two ids name the same month, and when the month ends. Seasons are
// UTC calendar months; the configured name only labels them.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbit {

class SeasonPassSeason {
public:
    SeasonPassSeason() = delete;

    // name + ":" + "yyyyMM" of the UTC month the moment (Unix seconds) falls in.
    static std::string Id(std::string_view name, std::int64_t unixSeconds);
    // Whether a stored id and the current one name the same month: false when either is blank; a stored id
    // without ":" (an older form, the name alone) matches any current id of that name; otherwise the texts
    // after the last ":" of each are compared, so renaming the season keeps its month.
    static bool IsSamePeriod(std::string_view storedId, std::string_view currentId);
    // 00:00 UTC of the first day of the month after the moment's, in Unix seconds.
    static std::int64_t NextMonthStart(std::int64_t unixSeconds);
};

}  // namespace quorbit
