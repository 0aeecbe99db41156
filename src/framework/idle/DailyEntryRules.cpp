/*
 * Counts the entries left today and decides admission from that count.
 */
#include "framework/idle/DailyEntryRules.h"

#include <algorithm>
#include <limits>

#include "framework/idle/detail/Saturating.h"

namespace halvicorn {

std::int32_t DailyEntryRules::Remaining(std::int32_t limit, std::int32_t used, std::int32_t tickets) {
    if (limit <= 0) return std::numeric_limits<std::int32_t>::max();
    // Overuse does not eat into tickets: limit 3, used 5 and 2 tickets give 0 free and 2
    // remaining. The 64-bit type keeps the sum from overflowing before it is clamped.
    const std::int64_t free = std::max(0, limit - std::max(0, used));
    return idle::detail::ClampToInt32(free + std::max(0, tickets));
}

bool DailyEntryRules::CanEnter(std::int32_t limit, std::int32_t used, std::int32_t tickets, bool activeReservation) {
    return limit <= 0 || activeReservation || Remaining(limit, used, tickets) > 0;
}

}  // namespace halvicorn
