#pragma once
// Progress while the game was away. Least form until progression lands: nothing is replayed.

#include <cstdint>

namespace quorbit {

struct OfflineProgressResult {
    std::int64_t elapsedSeconds = 0;
};

class OfflineProgress {
public:
    OfflineProgress() = delete;

    // Replays the time between the two Unix times on the idle stage and applies it.
    static OfflineProgressResult ComputeAndApply([[maybe_unused]] std::int64_t lastSeenUnix,
                                                 [[maybe_unused]] std::int64_t nowUnix) {
        return {};
    }
    // Whether leaving the app now would replay the away time: only from the idle stage.
    static void RecordBackgroundEligibility([[maybe_unused]] bool eligible) {}
};

}  // namespace quorbit
