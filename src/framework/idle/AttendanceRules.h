#pragma once
// Attendance: one check-in per day over a repeating cycle of days.

#include <cstdint>
#include <string_view>

namespace halvicorn {

class AttendanceRules {
public:
    AttendanceRules() = delete;

    // True when a day is known (currentPeriodKey not blank) and it is not the day last
    // claimed (exact comparison; empty claimedPeriodKey when never claimed).
    static bool CanClaim(std::string_view currentPeriodKey, std::string_view claimedPeriodKey);
    // The day after currentDayIndex in a cycle of cycleLength days, wrapping to 0 after the
    // last; 0 for an empty cycle. A negative index counts as 0.
    static std::int32_t NextDayIndex(std::int32_t currentDayIndex, std::int32_t cycleLength);
};

}  // namespace halvicorn
