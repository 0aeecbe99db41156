/*
 * Formats whole seconds as clock text, clamping negatives to zero before the division so that no
 * part carries a minus sign.
 */
#include "core/time/DurationText.h"

#include <algorithm>

#include "engine/text/Format.h"

namespace quorbit {

std::string DurationText::MinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return engine::Format("{0}:{1:00}", seconds / 60, seconds % 60);
}

std::string DurationText::HoursMinutesSeconds(std::int64_t seconds, bool padHours) {
    seconds = std::max<std::int64_t>(0, seconds);
    // The remainder is taken before dividing by 60: 3725 s gives 125 s past the hour, so
    // "1:02:05".
    return engine::Format(padHours ? "{0:00}:{1:00}:{2:00}" : "{0}:{1:00}:{2:00}", seconds / 3600, seconds % 3600 / 60,
                          seconds % 60);
}

std::string DurationText::Adaptive(std::int64_t seconds) {
    // 3599 gives "59:59" and 3600 gives "1:00:00".
    return seconds < 3600 ? MinutesSeconds(seconds) : HoursMinutesSeconds(seconds, false);
}

}  // namespace quorbit
