#include "stage/StagePoolBudget.h"

#include <algorithm>
#include "presentation/InGameObjectPool.h"
#include "progression/Weapons.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

int Available(const std::string& key) { return InGameObjectPool::Stats(key).Available; }

}  // namespace

void StagePrewarm::Begin() {
    // Only the three slots shoot; a save may list more weapons, which would only lengthen the prewarm.
    const int equipped = std::min(Weapons::EquippedCount(), Weapons::MaxEquipped);
    const int companions = equipped >= 2 ? equipped - 1 : 0;
    const int projectiles = std::max(StageFieldTuning::BaseProjectilePoolSize(), std::max(equipped, 1) * 72);
    const int normalTargets = hasBoss_ ? std::max(targetCount_ - 1, 0) : targetCount_;

    InGameObjectPool::SetBudget("PF_Target", std::min(normalTargets, StageFieldTuning::BaseTargetViewPoolSize() +
                                                                         StageFieldTuning::TargetViewPoolExtra()));
    InGameObjectPool::SetBudget("PF_Boss", 2);
    InGameObjectPool::SetBudget("PF_Companion", 2);
    InGameObjectPool::SetBudget("PF_TargetIndicator", 1);

    constexpr int perFrame = StagePoolBudget::StagePrewarmPerFrame;
    projectiles_.emplace(projectiles, StagePoolBudget::ProjectileExtraBudget,
                         StagePoolBudget::ProjectilePrewarmPerFrame);
    fills_ = {{"PF_Player", 1, perFrame},
              {"PF_Companion", companions, perFrame},
              {"", 0, 0},
              {"PF_Target", std::min(normalTargets, StageFieldTuning::BaseTargetViewPoolSize()), perFrame}};
    if (hasBoss_) fills_.push_back({"PF_Boss", 1, perFrame});
}

bool StagePrewarm::Step() {
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // Each pool makes at most its share this frame; a full pool hands over to the next in the same frame.
    for (; next_ < fills_.size(); ++next_) {
        const Fill& fill = fills_[next_];
        if (fill.Key.empty() ? projectiles_->Step() : StepFill(fill)) return true;
    }
    return false;
}

bool StagePrewarm::StepFill(const Fill& fill) {
    const int before = Available(fill.Key);
    const int made = std::min(fill.PerFrame, fill.Count - before);
    if (made <= 0) return false;
    InGameObjectPool::Prewarm(fill.Key, before + made);
    const int now = Available(fill.Key);
    // A refused creation ends that pool's prewarm.
    return now == before + made && now < fill.Count;
}

}  // namespace quorbit
