#include "progression/OfflineStageCapPrediction.h"

#include <algorithm>
#include <cmath>

#include "progression/ModeProgress.h"
#include "progression/OfflineLimits.h"
#include "progression/OfflineReplay.h"
#include "progression/OfflineSnapshot.h"

namespace quorbit {
namespace {

// The waves' entrances and kill times of one clear of the stage; none without content.
std::optional<double> ClearSeconds(IOfflineRates& rates, std::int32_t stage, const OfflineSnapshot& snapshot,
                                   const StageFlowTimings& timings) {
    const std::optional<StageWaveVariants> waves = ModeProgress::FormationWaveVariants(stage);
    if (!waves) return std::nullopt;
    double seconds = 0;
    for (std::size_t position = 0; position < waves->size(); ++position) {
        const std::vector<int>& wave = (*waves)[position];
        seconds += OfflineReplay::WaveSeconds(position, wave.size(), timings);
        for (int variant : wave) seconds += rates.EnemyKillSeconds(stage, variant, snapshot);
    }
    return seconds;
}

}  // namespace

std::optional<std::int64_t> OfflineStageCapPrediction::Predict(IOfflineRates& rates, std::int64_t maximumSeconds) {
    if (maximumSeconds <= 0) return std::nullopt;
    const OfflineSnapshot snapshot = OfflineSnapshot::Current();
    const std::int32_t cap = OfflineLimits::StageCap(snapshot.Stage);
    if (snapshot.Stage >= cap) return std::nullopt;
    // A stage with content takes at least one kill of at least a second, so a cap more stages ahead than
    // the maximum has seconds is out of reach; a far cap from the save is not walked stage by stage.
    if (std::int64_t{cap} - snapshot.Stage > maximumSeconds) return std::nullopt;
    const StageFlowTimings timings = ModeProgress::FlowTimings();
    const double timeLimit = OfflineReplay::IdleTimeLimit();
    double total = 0;
    for (std::int32_t stage = snapshot.Stage; stage < cap; ++stage) {
        const std::optional<double> clear = ClearSeconds(rates, stage, snapshot, timings);
        if (!clear || std::isinf(*clear) || *clear > timeLimit) return std::nullopt;
        total += *clear + OfflineReplay::ClearGapSeconds(timings);
        if (total > static_cast<double>(maximumSeconds)) return std::nullopt;
    }
    const auto seconds = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(total)));
    if (seconds > maximumSeconds) return std::nullopt;
    return seconds;
}

}  // namespace quorbit
