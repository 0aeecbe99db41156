#pragma once
// An invasion run as the result panel and the HUD's exit control see it: its levels, how many were
// cleared and the reward they add up to.
#include <cstdint>

#include "core/currency/CurrencyType.h"

namespace quorbit {

class InvasionRunResult {
public:
    InvasionRunResult() : InvasionRunResult(false, 1, 0, 1, 0, 0, CurrencyType::Gold) {}
    // Clamps startLevel ≥ 1, lastClearedLevel ≥ 0, nextLevel ≥ 1, clearedCount ≥ 0, accumulatedReward ≥ 0.
    InvasionRunResult(bool hasProgress, int startLevel, int lastClearedLevel, int nextLevel, int clearedCount,
                      std::int32_t accumulatedReward, CurrencyType currency);

    // An active run with a cleared level.
    bool HasProgress() const { return hasProgress_; }
    int StartLevel() const { return startLevel_; }
    // 0 before the first clear.
    int LastClearedLevel() const { return lastClearedLevel_; }
    int NextLevel() const { return nextLevel_; }
    int ClearedCount() const { return clearedCount_; }
    std::int32_t AccumulatedReward() const { return accumulatedReward_; }
    CurrencyType Currency() const { return currency_; }

    bool operator==(const InvasionRunResult&) const = default;

private:
    bool hasProgress_;
    int startLevel_;
    int lastClearedLevel_;
    int nextLevel_;
    int clearedCount_;
    std::int32_t accumulatedReward_;
    CurrencyType currency_;
};

}  // namespace quorbit
