/*
 * Answers which milky way target is nearest, once for any target in play and once for those that
 * can be attacked, and offers both answers to the air shooter as hooks. The searches go over the
 * air shooter's wave list, so a target that is parked and not yet released is not found.
 */
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/airshooter/FreeMovingContentHooks.h"
#include "stage/airshooter/NearestByAim.h"
#include "stage/milkyway/MilkyWayContent.h"
#include "stage/milkyway/OmnidirectionalGameplayViewport.h"
#include "world/combat/CombatTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

TargetModel* MilkyWayContent::MilkyWayNearestActiveTarget() {
    return airShooter_.NearestActiveAirWaveTarget(field_.PlayerPositionOrStart());
}

TargetModel* MilkyWayContent::MilkyWayNearestAttackTarget(engine::Vector3 origin) {
    return NearestByAim(airShooter_.AirWaveTargets(), origin, [this, origin](const TargetModel& target) {
        // The tests run in this order, so visibility is asked only for unbroken targets and range
        // only for fully visible ones.
        return !target.IsBroken() && airShooter_.IsAirShooterTargetFullyVisible(&target) &&
               CombatTuning::InCellRange(origin, &target, AirShooterControl::ContentAttackRangeCells);
    });
}

void MilkyWayContent::AddFreeMovingContentHooks(FreeMovingContentHooks& hooks) {
    // The field holds the air shooter that keeps the hooks.
    hooks.InsideGameplayViewport = [&field = field_](const TargetModel& target) {
        return OmnidirectionalGameplayViewport::IsTargetInside(field.MainCamera(), target);
    };
    // weak_from_this is empty unless a shared_ptr already owns the object; hooks filled before
    // that would answer null from then on.
    hooks.MilkyWayNearestActiveTarget = [weak = weak_from_this()]() -> TargetModel* {
        const auto self = weak.lock();
        return self ? self->MilkyWayNearestActiveTarget() : nullptr;
    };
    hooks.MilkyWayAttackTarget = [weak = weak_from_this()](engine::Vector3 origin) -> TargetModel* {
        const auto self = weak.lock();
        return self ? self->MilkyWayNearestAttackTarget(origin) : nullptr;
    };
}

}  // namespace quorbit
