/*
 * Sets the two bounds of an offline replay, the seconds that count and the highest stage it may
 * reach, from the balance configuration, the laboratory bonus, the boost target and the last
 * failed stage.
 */
#include "progression/OfflineLimits.h"

#include <algorithm>
#include <limits>

#include "framework/idle/OfflineElapsedCalculator.h"
#include "progression/FeatureBalanceConfig.h"
#include "progression/LaboratoryResearch.h"
#include "progression/Stage.h"
#include "progression/TimeX2Boost.h"

namespace quorbit {

std::int64_t OfflineLimits::MaximumOfflineSeconds(const OfflineRewardConfig& config) {
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t maximum = config.MaximumOfflineSeconds();
    const std::int64_t bonus = std::int64_t{LaboratoryResearch::OfflineMaxBonusMinutes()} * 60;
    // Comparing against Largest - bonus avoids the signed overflow that adding first could cause.
    return maximum > Largest - bonus ? Largest : maximum + bonus;
}

halvicorn::OfflineWindow OfflineLimits::Window(std::int64_t lastSeenUnix, std::int64_t nowUnix) {
    const OfflineRewardConfig& config = FeatureBalanceConfig::Load()->OfflineReward();
    const halvicorn::OfflineWindowPolicy policy(config.MinimumOfflineSeconds(), MaximumOfflineSeconds(config));
    return halvicorn::OfflineElapsedCalculator::Calculate(lastSeenUnix, nowUnix, policy);
}

std::int32_t OfflineLimits::StageCap(std::int32_t startStage) {
    const int target = TimeX2Boost::TargetStage();
    std::int32_t cap = target > 0 && target > startStage ? target : startStage;
    const std::int32_t failed = Stage::LastFailedStage();
    // A failure below the start is ignored, so the cap never drops under startStage. From stage 10
    // with target 25, a failure at 18 gives 18, a failure at 8 leaves 25.
    if (failed > 0 && failed >= startStage) cap = std::min(cap, failed);
    return cap;
}

}  // namespace quorbit
