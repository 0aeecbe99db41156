/*
 * Maps moments to days that begin at the reset hour and compares the current day's key with a
 * saved one.
 */
#include "framework/idle/DailyPeriod.h"

#include <algorithm>
#include <utility>

namespace halvicorn {

DailyPeriod::DailyPeriod(int resetHourUtc) : resetHourUtc_(std::clamp(resetHourUtc, 0, 23)) {}

std::string DailyPeriod::Key(UtcTime utcNow) const {
    // Shifting back lets the plain calendar day serve: with reset hour 5, 03:00 on the 10th
    // becomes 22:00 on the 9th.
    return DayKey(UtcDay(utcNow - std::chrono::hours(resetHourUtc_)));
}

std::int64_t DailyPeriod::SecondsUntilNext(UtcTime utcNow) const {
    UtcTime next = UtcDay(utcNow) + std::chrono::hours(resetHourUtc_);
    // Today's reset may already be past. An exact hit also moves on a day, so the result is 86400
    // and not 0.
    if (next <= utcNow) next += std::chrono::days(1);
    return std::chrono::ceil<std::chrono::seconds>(next - utcNow).count();
}

std::optional<DailyPeriod::Evaluation> DailyPeriod::TryEvaluate(const IGameClock* clock,
                                                                std::string_view savedKey) const {
    if (clock == nullptr || !clock->IsTrusted()) return std::nullopt;
    const std::optional<UtcTime> utcNow = clock->TryGetUtcNow();
    if (!utcNow) return std::nullopt;
    std::string currentKey = Key(*utcNow);
    // Keys are only tested for equality, so a saved key from a later day also asks for a reset.
    const bool shouldReset = savedKey != currentKey;
    return Evaluation{std::move(currentKey), shouldReset};
}

}  // namespace halvicorn
