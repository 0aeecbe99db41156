#pragma once
// Which day a moment belongs to when the day starts at a fixed UTC hour, and how long
// until the next start.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/idle/IGameClock.h"
#include "framework/idle/UtcCalendar.h"

namespace halvicorn {

class DailyPeriod {
public:
    // The day evaluated against a trusted clock.
    struct Evaluation {
        std::string currentKey;    // "yyyyMMdd" of the current day
        bool shouldReset = false;  // the saved key names another day (or none was saved)
    };

    // Days start at 0:00 UTC.
    DailyPeriod() = default;
    // Days start at resetHourUtc:00 UTC; the hour is clamped to 0 … 23.
    explicit DailyPeriod(int resetHourUtc);

    int ResetHourUtc() const { return resetHourUtc_; }

    // "yyyyMMdd" of the day the moment belongs to; before the reset hour that is the
    // previous calendar day.
    std::string Key(UtcTime utcNow) const;
    // Whole seconds (fractions round up) until the next day starts, 1 … 86400; exactly at
    // the reset moment a full day.
    std::int64_t SecondsUntilNext(UtcTime utcNow) const;
    // The current day and whether savedKey (empty when never saved) is stale; nothing
    // when there is no clock, it is not trusted or it cannot tell the time. An untrusted
    // clock never causes a reset.
    std::optional<Evaluation> TryEvaluate(const IGameClock* clock, std::string_view savedKey) const;

private:
    int resetHourUtc_ = 0;
};

}  // namespace halvicorn
