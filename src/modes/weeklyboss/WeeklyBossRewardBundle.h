#pragma once
// The cores of one settled weekly boss run, as the result panel and the collect flights show them; it
// may hold no entries. Reads out of range give the default reward.

#include <algorithm>
#include <utility>
#include <vector>

#include "modes/weeklyboss/WeeklyBossCurrencyReward.h"

namespace quorbit {

class WeeklyBossRewardBundle {
public:
    WeeklyBossRewardBundle() = default;
    explicit WeeklyBossRewardBundle(std::vector<WeeklyBossCurrencyReward> rewards) : rewards_(std::move(rewards)) {}

    int Count() const { return static_cast<int>(rewards_.size()); }
    const WeeklyBossCurrencyReward& First() const { return At(0); }
    const WeeklyBossCurrencyReward& At(int index) const {
        static constexpr WeeklyBossCurrencyReward None;
        return index >= 0 && index < Count() ? rewards_[static_cast<std::size_t>(index)] : None;
    }
    // Some entry pays a positive amount.
    bool IsValid() const { return std::ranges::any_of(rewards_, &WeeklyBossCurrencyReward::IsValid); }

private:
    std::vector<WeeklyBossCurrencyReward> rewards_;
};

}  // namespace quorbit
