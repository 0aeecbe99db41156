/*
 * Adds the duration to the later of the old end and now: end 100, now 160 and 30 seconds give 190.
 */
#include "framework/idle/BuffRules.h"

#include <algorithm>

#include "framework/idle/detail/Saturating.h"

namespace halvicorn {

std::int64_t BuffRules::Extend(std::int64_t activeUntilUnix, std::int64_t nowUnix, std::int64_t durationSeconds) {
    return idle::detail::SaturatingAdd(std::max(activeUntilUnix, nowUnix), std::max<std::int64_t>(0, durationSeconds));
}

}  // namespace halvicorn
