#include "framework/idle/AttendanceRules.h"

#include <algorithm>

#include "framework/idle/detail/Text.h"

namespace halvicorn {

bool AttendanceRules::CanClaim(std::string_view currentPeriodKey, std::string_view claimedPeriodKey) {
    return !idle::detail::IsBlank(currentPeriodKey) && currentPeriodKey != claimedPeriodKey;
}

std::int32_t AttendanceRules::NextDayIndex(std::int32_t currentDayIndex, std::int32_t cycleLength) {
    if (cycleLength <= 0) return 0;
    // In 64 bits so the largest saved index wraps instead of overflowing.
    const std::int64_t next = std::int64_t{std::max(0, currentDayIndex)} + 1;
    return static_cast<std::int32_t>(next % cycleLength);
}

}  // namespace halvicorn
