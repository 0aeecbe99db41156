#pragma once
// The summary of one offline replay, as the HUD's offline popup shows it.

#include <algorithm>
#include <cstdint>

#include "core/numbers/BigNumber.h"
#include "progression/OfflineSnapshot.h"

namespace quorbit {

class OfflineProgressResult {
public:
    // No progress, nothing replayed, stage 1 and every level 0.
    OfflineProgressResult() = default;
    // Normalised: seconds not below 0, stages from 1, levels from 0, and no value after below its before.
    OfflineProgressResult(bool hasProgress, std::int64_t awaySeconds, const OfflineSnapshot& before,
                          const OfflineSnapshot& after, bool stageCapped, const BigNumber& earnedGold,
                          const BigNumber& spentGold)
        : hasProgress_(hasProgress),
          awaySeconds_(std::max<std::int64_t>(0, awaySeconds)),
          stageCapped_(stageCapped),
          earnedGold_(earnedGold),
          spentGold_(spentGold) {
        before_.Stage = std::max(1, before.Stage);
        after_.Stage = std::max(before_.Stage, after.Stage);
        for (UpgradeId id : {UpgradeId::Attack, UpgradeId::Speed, UpgradeId::GoldGain}) {
            before_.Level(id) = std::max(0, before.Level(id));
            after_.Level(id) = std::max(before_.Level(id), after.Level(id));
        }
    }

    // The window was eligible and the replay ran.
    bool HasProgress() const { return hasProgress_; }
    // Seconds replayed: the applied window.
    std::int64_t AwaySeconds() const { return awaySeconds_; }
    std::int32_t BeforeStage() const { return before_.Stage; }
    std::int32_t AfterStage() const { return after_.Stage; }
    int BeforeAttackLevel() const { return before_.AttackLevel; }
    int AfterAttackLevel() const { return after_.AttackLevel; }
    int BeforeSpeedLevel() const { return before_.SpeedLevel; }
    int AfterSpeedLevel() const { return after_.SpeedLevel; }
    int BeforeGoldLevel() const { return before_.GoldLevel; }
    int AfterGoldLevel() const { return after_.GoldLevel; }
    // The replay ended at its stage cap.
    bool StageCapped() const { return stageCapped_; }
    // Gold the replay's kills paid, before any of it bought upgrades.
    const BigNumber& EarnedGold() const { return earnedGold_; }
    // Gold the replay's upgrade purchases took: the levels between the before and after values.
    const BigNumber& SpentGold() const { return spentGold_; }

private:
    bool hasProgress_ = false;
    std::int64_t awaySeconds_ = 0;
    OfflineSnapshot before_;
    OfflineSnapshot after_;
    bool stageCapped_ = false;
    BigNumber earnedGold_;
    BigNumber spentGold_;
};

}  // namespace quorbit
