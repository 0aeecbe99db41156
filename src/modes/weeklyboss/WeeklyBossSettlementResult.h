#pragma once
// What settling, sweeping or abandoning a weekly boss run gave: the outcome, the floor the tower stands
// on afterwards and the cores paid. The default value (all zero, no rewards) stands for nothing settled.

#include <algorithm>
#include <utility>

#include "modes/weeklyboss/WeeklyBossBattleState.h"
#include "modes/weeklyboss/WeeklyBossRewardBundle.h"
#include "modes/weeklyboss/WeeklyBossRun.h"

namespace quorbit {

class WeeklyBossSettlementResult {
public:
    WeeklyBossSettlementResult() = default;
    // Clamps damageRatio to [0, 1].
    WeeklyBossSettlementResult(WeeklyBossRun run, WeeklyBossBattleState battleState, float damageRatio, bool firstClear,
                               bool floorCapped, int nextFloor, WeeklyBossRewardBundle rewards)
        : run_(std::move(run)),
          battleState_(battleState),
          damageRatio_(std::clamp(damageRatio, 0.0f, 1.0f)),
          firstClear_(firstClear),
          floorCapped_(floorCapped),
          nextFloor_(nextFloor),
          rewards_(std::move(rewards)) {}

    const WeeklyBossRun& Run() const { return run_; }
    // Cleared, TimedOut or Abandoned once settled.
    WeeklyBossBattleState BattleState() const { return battleState_; }
    float DamageRatio() const { return damageRatio_; }
    // This settlement was the floor's first clear.
    bool FirstClear() const { return firstClear_; }
    // The cleared floor was the highest playable one, so the tower did not move up.
    bool FloorCapped() const { return floorCapped_; }
    // The tower's current floor afterwards.
    int NextFloor() const { return nextFloor_; }
    const WeeklyBossRewardBundle& Rewards() const { return rewards_; }
    const WeeklyBossCurrencyReward& Reward() const { return rewards_.First(); }
    bool Cleared() const { return battleState_ == WeeklyBossBattleState::Cleared; }

private:
    WeeklyBossRun run_;
    WeeklyBossBattleState battleState_{};
    float damageRatio_ = 0;
    bool firstClear_ = false;
    bool floorCapped_ = false;
    int nextFloor_ = 0;
    WeeklyBossRewardBundle rewards_;
};

}  // namespace quorbit
