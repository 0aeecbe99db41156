#pragma once
// The per-target numbers of one content mode and stage: variant, hit points, gold reward, reward key and
// tint, and the payout when a target breaks. Made by the field for every spawn; holds no mutable state.
// Missing hit points raise std::logic_error, which aborts the spawn at that target. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "core/data/ContentType.h"
#include "core/data/rows/BossRow.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "stage/spawning/IStageTargetServices.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

class TargetModel;

class StageTargetRules {
public:
    // variantMap: the formation's variant of each normal target by index, when the stage has formations.
    // The services must outlive the rules.
    StageTargetRules(ContentType content, int stage, std::optional<std::vector<int>> variantMap,
                     IStageTargetServices& services = StageTargetServices::Current());

    // 0 for the boss; the map's entry (at least 1) inside it; else the milky-way design's, or
    // (|index| mod 3) + 1.
    int Variant(int index, bool boss) const;
    BigNumber Hp(int index, bool boss) const;
    // Gold only for the idle stage's normal targets.
    BigNumber Reward(int index, bool boss) const;
    // The milky-way stone reward as invariant text when above 0; else empty.
    std::string RewardId(int index) const;
    engine::Color Color(bool boss) const;
    // Reports the kill, raises EnemyDefeated, then pays: a milky-way reward key to the run's total
    // (never gold), else a non-zero Reward by RewardId. Nothing for none.
    void GrantReward(const TargetModel* target) const;

    // Raised for every paid-out break; the guide quests count it.
    static engine::Event<>& EnemyDefeated();
    static void ResetStatics();

private:
    BigNumber BossHp() const;

    ContentType content_;
    int stage_;
    std::optional<BossRow> bossRow_;
    std::optional<std::vector<int>> variantMap_;
    IStageTargetServices& services_;
};

}  // namespace quorbit
