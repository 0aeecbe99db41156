#pragma once
// Credits the time a player was away under an offline window policy.

#include <cstdint>

#include "framework/idle/OfflineWindow.h"
#include "framework/idle/OfflineWindowPolicy.h"

namespace halvicorn {

class OfflineElapsedCalculator {
public:
    OfflineElapsedCalculator() = delete;

    // The window between two Unix-second moments. Never seen (lastSeenUnix ≤ 0) or a
    // clock at or before the last visit gives the default window; an absence shorter than
    // the minimum reports its elapsed time but credits nothing; one at least the minimum
    // is credited up to the maximum (Capped when cut).
    static OfflineWindow Calculate(std::int64_t lastSeenUnix, std::int64_t nowUnix, const OfflineWindowPolicy& policy);
};

}  // namespace halvicorn
