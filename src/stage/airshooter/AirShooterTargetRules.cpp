/*
 * Answers which target may be shot and which one the player should approach. Full visibility is
 * the base test; IsValidAirShooterAutoTarget adds selectability, wave membership and reach, and
 * the attack choices build on these two. NearestOmnidirectionalContentTarget asks for less,
 * because the player must be able to walk toward targets it cannot attack yet. Both tests answer
 * false for null, so an empty auto-target can be passed in unchecked.
 */
#include <algorithm>

#include "actors/PlayerModel.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/airshooter/NearestByAim.h"
#include "stage/spawning/TargetViewport.h"
#include "world/camera/StageCameraView.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

TargetModel* AirShooterControl::AirShooterCombatTarget(engine::Vector3 origin) {
    switch (field_.Type) {
        case ContentType::Boss:
            return BossContentAttackTarget(origin);
        case ContentType::Invasion:
            return InvasionNearestTarget(origin);
        case ContentType::MilkyWay:
            // Nothing is searched here: the answer is the target last set by
            // UpdateAirShooterAutoTarget, provided it is still valid from this origin.
            return IsValidAirShooterAutoTarget(airAutoTarget_.get(), origin) ? airAutoTarget_.get() : nullptr;
        default:
            break;
    }
    if (TargetModel* line = AirShooterLineTarget(origin)) return line;
    const PlayerModel* player = Player();
    // Validity is measured from the player, not from the origin given, so it matches the test used
    // when the target was chosen.
    if (player && IsValidAirShooterAutoTarget(airAutoTarget_.get(), player->Position)) return airAutoTarget_.get();
    return nullptr;
}

bool AirShooterControl::IsAirShooterTargetFullyVisible(const TargetModel* target) {
    const engine::Camera* camera = Camera();
    // Without a camera no target counts as visible, and so none can be attacked through these
    // rules.
    if (!target || !camera || !TargetViewport::IsTargetInside(camera, target, 0)) return false;
    if (FreeMoving() && !contentHooks_.InsideGameplay(*target)) return false;
    if (field_.Type != ContentType::Invasion) return true;
    const engine::Vector3 aim = target->AimPosition();
    const float halfHeight = StageCameraView::HalfExtents(camera, aim.z).y;
    const float radius = std::max(target->HitRadius(), StageFieldTuning::DiagonalTargetSize() * 0.5f);
    // The target's upper edge, not its centre, must stay below the limit. A radius of 0.5 at a
    // half height of 5 takes 0.05 of the view, so the aim point may rise to 0.80. The 0.01 floor
    // avoids dividing by zero.
    return camera->WorldToViewportPoint(aim).y <=
           InvasionTargetableViewportTop - radius / std::max(2 * halfHeight, 0.01f);
}

bool AirShooterControl::IsValidAirShooterAutoTarget(const TargetModel* target, engine::Vector3 playerPosition) {
    if (!target || !Targets().IsSelectable(target) || !IsCurrentAirShooterWaveTarget(target) ||
        !IsAirShooterTargetFullyVisible(target)) {
        return false;
    }
    if (FreeMoving()) return CombatTuning::InCellRange(playerPosition, target, ContentAttackRangeCells);
    // With the player at y -4 and an allowance of 0.5, aim points down to -4.5 still qualify, so a
    // target slightly below the player is not dropped.
    return target->AimPosition().y >= playerPosition.y - StageFieldTuning::AirShooterAutoBehindAllowance();
}

TargetModel* AirShooterControl::AirShooterLineTarget(engine::Vector3 origin) {
    TargetModel* target = nullptr;
    engine::Vector3 point;
    // Only the first hit is examined: if it is outside the wave or not fully visible, the answer
    // is none, even with a suitable target further up.
    if (!Targets().TryFirstHitUnlimited(origin, engine::Vector3::Up(), StageFieldTuning::AirShooterLineWidth(), {},
                                        target, point)) {
        return nullptr;
    }
    // The query finds only targets that are not broken, which is all the invasion's targeting range asks.
    return IsCurrentAirShooterWaveTarget(target) && IsAirShooterTargetFullyVisible(target) ? target : nullptr;
}

TargetModel* AirShooterControl::InvasionNearestTarget(engine::Vector3 origin) {
    return NearestByAim(airWaveTargets_, origin, [this, origin](const TargetModel& target) {
        return IsValidAirShooterAutoTarget(&target, origin);
    });
}

TargetModel* AirShooterControl::NearestActiveAirWaveTarget(engine::Vector3 origin) const {
    // Being unbroken is enough here, so targets off screen or not yet selectable still draw the
    // player toward them.
    return NearestByAim(airWaveTargets_, origin, [](const TargetModel& target) { return !target.IsBroken(); });
}

TargetModel* AirShooterControl::BossContentTarget() const {
    const TargetFieldCore& targets = Targets();
    for (const auto& target : targets.Targets()) {
        // The first match in list order wins, whatever its distance.
        if (target->IsBoss() && !target->IsBroken() && targets.IsSelectable(target.get())) return target.get();
    }
    return nullptr;
}

TargetModel* AirShooterControl::BossContentAttackTarget(engine::Vector3 origin) {
    TargetModel* boss = BossContentTarget();
    // If that boss is out of range or not fully visible, no other boss is tried.
    if (!boss || !IsAirShooterTargetFullyVisible(boss) ||
        !CombatTuning::InCellRange(origin, boss, ContentAttackRangeCells)) {
        return nullptr;
    }
    return boss;
}

TargetModel* AirShooterControl::NearestOmnidirectionalContentTarget(engine::Vector3 origin) const {
    switch (field_.Type) {
        case ContentType::Boss:
            return BossContentTarget();
        case ContentType::MilkyWay:
            return contentHooks_.MilkyWayNearest();
        case ContentType::Invasion:
            return NearestActiveAirWaveTarget(origin);
        default:
            // With no target to approach, AdvanceFreeMovingPlayer leaves the player where it is.
            return nullptr;
    }
}

}  // namespace quorbit
