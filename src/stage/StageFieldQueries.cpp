/*
 * Answers aiming and damage requests for the field and handles what follows when a target breaks.
 * The geometric queries and damage go straight to targets_, while the current target comes from
 * the air shooter or from the selector, which caches its answer. A break therefore has to clear
 * that cache, pay the reward and hand the view over to its break effect.
 */
#include "stage/StageField.h"

#include "presentation/CombatFeedbackSystem.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/TargetView.h"
#include "stage/IAirShooterControl.h"
#include "stage/IMilkyWayContent.h"
#include "stage/spawning/StageTargetManager.h"
#include "stage/spawning/StageTargetRules.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

// Every query goes to the target core unchanged.
TargetModel* StageField::Nearest(engine::Vector3 origin) { return targets_.Nearest(origin); }
TargetModel* StageField::Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) {
    return targets_.Nearest(origin, excluded, maxDistance);
}
TargetModel* StageField::NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) {
    return targets_.NearestInCellRange(origin, excluded, rangeCells);
}
TargetModel* StageField::NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) {
    return targets_.NearestForwardInBand(origin, minX, maxX);
}
bool StageField::TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width,
                             TargetExclusions excluded, TargetModel*& target, engine::Vector3& point) {
    return targets_.TryFirstHit(from, dir, length, width, excluded, target, point);
}
bool StageField::TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width, TargetExclusions excluded,
                                      TargetModel*& target, engine::Vector3& point) {
    return targets_.TryFirstHitUnlimited(from, dir, width, excluded, target, point);
}
TargetModel* StageField::RandomTarget() { return targets_.RandomTarget(); }
void StageField::Area(engine::Vector3 center, float radius, const BigNumber& amount) {
    targets_.Area(center, radius, amount);
}
void StageField::AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) {
    targets_.AreaInCellRange(center, rangeCells, amount);
}
void StageField::Line(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                      int maxHits, const LineHitCallback& onHit) {
    targets_.Line(from, dir, length, width, amount, maxHits, onHit);
}
void StageField::Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                        int maxHits) {
    targets_.Pierce(from, dir, length, width, amount, maxHits);
}
void StageField::DamageAll(const BigNumber& amount) { targets_.DamageAll(amount); }

// In air shooter mode the wave control chooses the target; otherwise, or when that control is
// absent, the selector does.
TargetModel* StageField::CurrentTarget() {
    const engine::Vector3 origin = PlayerPositionOrStart();
    if (AirShooterMode() && airShooter_) return airShooter_->AirShooterCombatTarget(origin);
    return CurrentTargetFor(origin);
}

TargetModel* StageField::CurrentTargetFor(engine::Vector3 origin) { return targetSelector_.Current(targets_, origin); }

// Runs as the OnBroken callback of the spawn context, which is made after EnsureTargetManager;
// that is why targetManager_ is used without a check.
void StageField::OnTargetBroken(TargetModel& target) {
    // Taken off first, so the same target can't be counted and rewarded twice.
    targetManager_->RemoveBrokenHandler(target);
    HideTargetIndicator();
    targetSelector_.ClearCache();
    if (Type == ContentType::MilkyWay && milkyWayContent_) milkyWayContent_->QueueMilkyWaySplit(target);
    if (Type == ContentType::Invasion) StageTargetServices::Current().RecordInvasionEnemyDefeated();
    // The reward comes before the view lookup because a target can break while it has no view
    // attached; it still pays, just without the effect.
    if (targetRules_) targetRules_->GrantReward(&target);
    TargetView* view = nullptr;
    if (!targets_.TryGetView(&target, view)) return;
    CombatFeedbackSystem::Break(view->GetGameObject().GetTransform().Position(), target.Reward());
    // The view goes back to the pool through the callback rather than here, so the effect has an
    // object to play on. Removing it from targets_ straight away takes it out of the active views
    // meanwhile.
    view->PlayBreak(ReleaseBrokenTargetView);
    targets_.RemoveView(&target);
}

// Uses nothing of the field, so a break effect can finish whatever the field has done since.
void StageField::ReleaseBrokenTargetView(TargetView& view) { InGameObjectPool::Release(&view.GetGameObject()); }

// The manager is made on demand, so there may be none when targets are released.
void StageField::RemoveBreakHandlers() {
    if (targetManager_) targetManager_->RemoveBrokenHandlers();
}

// Hides the indicator along with the selection, so it doesn't go on marking a target that was
// dropped.
void StageField::ClearTargetSelection() {
    targetSelector_.Clear();
    HideTargetIndicator();
}

}  // namespace quorbit
