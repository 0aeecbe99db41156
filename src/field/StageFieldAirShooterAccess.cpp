/*
 * Lets the air shooter attach target views, ask which content mode applies and snap the camera to
 * the player.
 */
#include "field/StageField.h"

#include "field/IStageCameraFollow.h"
#include "field/IStageFieldServices.h"
#include "field/spawning/StageTargetManager.h"
#include "field/spawning/StageTargetServices.h"

namespace quorbit {

TargetView* StageField::AttachTargetView(TargetModel& target) {
    if (!HasTargetSpawnContext()) return nullptr;
    TargetView* view = targetManager_->AttachView(*targetSpawnContext_, &target);
    // Runs after each attach attempt, even one that gave null, so the selector keeps no answer
    // from before it.
    targetSelector_.ClearCache();
    return view;
}

bool StageField::AirContentLineStreamMode() const { return AirShooterMode() && services_->UsesLineStream(Type); }

// Idle is settled before the services are asked, since the game's own services answer false for
// every type.
bool StageField::AirFormationWaveMode() const {
    return AirShooterMode() && (Type == ContentType::Idle || StageTargetServices::Current().UsesFormationWaves(Type));
}

void StageField::FollowCameraImmediate() {
    if (cameraFollow_) cameraFollow_->FollowImmediate();
}

}  // namespace quorbit
