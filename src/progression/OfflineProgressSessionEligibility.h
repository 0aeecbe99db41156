#pragma once
// Whether the idle stage was the active mode when the app last went to the background: only then is the
// time away replayed. Kept in the preferences, so it survives the process. Main thread only.

#include <string_view>

namespace quorbit {

class OfflineProgressSessionEligibility {
public:
    static constexpr std::string_view PreferenceKey = "OfflineProgress.BackgroundIdleEligible";

    OfflineProgressSessionEligibility() = delete;

    // Stores 1 or 0 and flushes the preferences at once.
    static void Record(bool idleStageActive);
    // The stored flag is 1; a missing key reads as 1.
    static bool WasIdleWhenBackgrounded();
};

}  // namespace quorbit
