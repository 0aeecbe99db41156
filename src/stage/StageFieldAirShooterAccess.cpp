/*
 * Small accessors through which other stage code attaches target views, asks which air shooter
 * variant applies and snaps the camera.
 */
#include "stage/StageField.h"

#include "stage/IStageCameraFollow.h"
#include "stage/IStageFieldServices.h"
#include "stage/spawning/StageTargetManager.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

TargetView* StageField::AttachTargetView(TargetModel& target) {
    if (!HasTargetSpawnContext()) return nullptr;
    // The guard above must pass first, since the spawn context is dereferenced here. The
    // selector's cache is dropped afterwards because its choice predates this view.
    TargetView* view = targetManager_->AttachView(*targetSpawnContext_, &target);
    targetSelector_.ClearCache();
    return view;
}

bool StageField::AirContentLineStreamMode() const { return AirShooterMode() && services_->UsesLineStream(Type); }

bool StageField::AirFormationWaveMode() const {
    // Idle uses formation waves without asking the target services; other types depend on their
    // answer.
    return AirShooterMode() && (Type == ContentType::Idle || StageTargetServices::Current().UsesFormationWaves(Type));
}

void StageField::FollowCameraImmediate() {
    if (cameraFollow_) cameraFollow_->FollowImmediate();
}

}  // namespace quorbit
