#include "framework/idle/OfflineElapsedCalculator.h"

#include <algorithm>

namespace halvicorn {

OfflineWindow OfflineElapsedCalculator::Calculate(std::int64_t lastSeenUnix, std::int64_t nowUnix,
                                                  const OfflineWindowPolicy& policy) {
    // Past this check both moments are positive and in order, so the subtraction cannot overflow.
    if (lastSeenUnix <= 0 || lastSeenUnix >= nowUnix) return {};
    const std::int64_t elapsed = nowUnix - lastSeenUnix;
    if (elapsed < policy.MinimumSeconds()) return OfflineWindow(false, elapsed, 0, false);
    // With a minimum of 60 and a maximum of 3600, 5000 seconds away credit 3600, capped. A maximum
    // of 0 credits nothing, yet still reports capped.
    const std::int64_t applied = std::min(elapsed, policy.MaximumSeconds());
    return OfflineWindow(applied > 0, elapsed, applied, applied < elapsed);
}

}  // namespace halvicorn
