#pragma once
// How much of an absence offline progress replays, and how far the stage may advance while it does.

#include <cstdint>

#include "framework/idle/OfflineWindow.h"
#include "progression/OfflineRewardConfig.h"

namespace quorbit {

class OfflineLimits {
public:
    OfflineLimits() = delete;

    // The configured maximum plus 60 × the laboratory's offline bonus minutes, saturating at the largest
    // 64-bit value.
    static std::int64_t MaximumOfflineSeconds(const OfflineRewardConfig& config);
    // The window between the two Unix times under the balance asset's minimum and MaximumOfflineSeconds;
    // throws the balance asset's error when it is missing.
    static halvicorn::OfflineWindow Window(std::int64_t lastSeenUnix, std::int64_t nowUnix);
    // The stage the replay may reach from startStage: the catch-up target while one above startStage is
    // pending, else startStage itself; never past a recorded failed stage at or above startStage.
    static std::int32_t StageCap(std::int32_t startStage);
};

}  // namespace quorbit
