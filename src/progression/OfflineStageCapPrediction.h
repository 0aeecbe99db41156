#pragma once
// How long offline progress would take, from the player's stage and levels as they stand and without
// buying anything, to reach its stage cap: the delay of the stage-cap notification.

#include <cstdint>
#include <optional>

#include "progression/IOfflineRates.h"

namespace quorbit {

class OfflineStageCapPrediction {
public:
    OfflineStageCapPrediction() = delete;

    // Whole seconds (at least 1) until the cap stage is reached: every stage from the current one up to
    // the cap cleared once at the current levels, with the pause and exit after each clear. None when
    // maximumSeconds is 0 or less, the stage is already at its cap, a stage has no formation content or
    // cannot be cleared within the idle time limit, or the total exceeds maximumSeconds. Walks at most
    // maximumSeconds stages.
    static std::optional<std::int64_t> Predict(IOfflineRates& rates, std::int64_t maximumSeconds);
};

}  // namespace quorbit
