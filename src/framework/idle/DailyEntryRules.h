#pragma once
// Daily entries into a content: free entries per day plus tickets.

#include <cstdint>

namespace halvicorn {

class DailyEntryRules {
public:
    DailyEntryRules() = delete;

    // Entries left today: the unused free entries plus the tickets, held at 2147483647;
    // a limit of 0 or less is unlimited (2147483647). Negative used or tickets count as 0.
    static std::int32_t Remaining(std::int32_t limit, std::int32_t used, std::int32_t tickets);
    // True when unlimited, when an already paid entry is being resumed (activeReservation)
    // or when an entry remains.
    static bool CanEnter(std::int32_t limit, std::int32_t used, std::int32_t tickets, bool activeReservation);
};

}  // namespace halvicorn
