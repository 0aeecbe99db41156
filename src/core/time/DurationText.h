#pragma once
// Whole-second durations as the player reads them, invariant culture. Negative durations count as 0;
// hours are never split into days.

#include <cstdint>
#include <string>

namespace quorbit {

class DurationText {
public:
    DurationText() = delete;

    // "m:ss", minutes not capped (7500 s gives "125:00").
    static std::string MinutesSeconds(std::int64_t seconds);
    // "hh:mm:ss" with padHours, else "h:mm:ss"; hours not capped (25:01:01).
    static std::string HoursMinutesSeconds(std::int64_t seconds, bool padHours);
    // MinutesSeconds below an hour, else HoursMinutesSeconds with unpadded hours.
    static std::string Adaptive(std::int64_t seconds);
};

}  // namespace quorbit
