#pragma once
// Progress while the game was away: on start-up and on coming back to the foreground the time away is
// replayed as if the idle stage had kept running (OfflineReplay), and the gold, gold levels and stage it
// reached are written back. Only an absence that began on the idle stage is replayed. The last result
// stays for the HUD's offline popup. Main thread only; handlers run inside the call that raises them.

#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "progression/OfflineProgressResult.h"

namespace quorbit {

class OfflineProgress {
public:
    // The reason of the gold the replay writes back.
    static constexpr const char* GoldReason = "offline_income";

    OfflineProgress() = delete;

    // Compute when the app left the idle stage, else an all-zero result; stored as LastResult and
    // returned.
    static OfflineProgressResult ComputeAndApply(std::int64_t lastSeenUnix, std::int64_t nowUnix);
    // Replays the window between the two Unix times and writes the outcome back: the gold wallet (reason
    // GoldReason), the gold levels when any was bought, and the stage when it advanced. No progress, with
    // nothing written, while account changes are locked or when the window is not eligible. Throws the
    // balance asset's error when it is missing.
    static OfflineProgressResult Compute(std::int64_t lastSeenUnix, std::int64_t nowUnix);
    // Stores the result as LastResult and raises Resumed with it.
    static void NotifyResumed(const OfflineProgressResult& result);
    // The last result; all zero at start.
    static const OfflineProgressResult& LastResult();
    static engine::Event<const OfflineProgressResult&>& Resumed();

    // Seconds until offline progress would reach its stage cap, when that is at most maximumSeconds
    // (OfflineStageCapPrediction).
    static std::optional<std::int64_t> TryPredictStageCapSeconds(std::int64_t maximumSeconds);

    // Whether leaving the app now would replay the away time: only from the idle stage
    // (OfflineProgressSessionEligibility).
    static void RecordBackgroundEligibility(bool eligible);
    static bool WasIdleWhenBackgrounded();

    // An all-zero LastResult and no Resumed subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
