/*
 * Sizes the camera for a formation wave. FrameWave applies the final framing first and reads the
 * size back as the goal; for a boss wave with airWaveIndex_ above 0 it then restores the old size,
 * and UpdateAirShooterCameraSize closes the gap call by call. Other waves take their framing at
 * once.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "actors/PlayerModel.h"
#include "engine/math/Mathf.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

void AirShooterControl::FrameWave(const StageFormationWave& wave) {
    engine::Camera* camera = Camera();
    std::optional<float> easeFrom;
    // The free-moving contents keep their own zoom.
    if (field_.Type == ContentType::Idle || field_.Type == ContentType::Challenge) {
        // Has to be read before the fit below overwrites the size.
        if (camera && camera->orthographic && wave.HasBoss() && airWaveIndex_ > 0) easeFrom = camera->orthographicSize;
        if (!wave.HasBoss()) {
            StageFormationPlacementSolver::ApplyCamera(camera, &wave);
        } else if (const TargetModel* boss = LastBoss(Targets(), true)) {
            FitBossDistanceCamera(*boss);
        }
    }
    airCameraTargetSize_ = camera ? camera->orthographicSize : 0;
    // With easeFrom empty, a transition still running from an earlier wave ends here. An active
    // one implies that easeFrom was set and so that the camera exists, which is why the block
    // below uses both unchecked.
    airCameraSizeTransitionActive_ = easeFrom && std::fabs(airCameraTargetSize_ - *easeFrom) > CameraSizeTolerance;
    if (airCameraSizeTransitionActive_) {
        camera->orthographicSize = *easeFrom;
        airCameraSizeVelocity_ = 0;
    }
}

void AirShooterControl::FitBossDistanceCamera(const TargetModel& boss) {
    engine::Camera* camera = Camera();
    const PlayerModel* player = Player();
    if (!camera || !player) return;
    // A camera that is not orthographic has no size to preserve; 0 lets the fitted size win the
    // max below.
    const float before = camera->orthographic ? camera->orthographicSize : 0;
    // With a size of 2.4, a padding of 1 in all and the boss 6 above the player, the fit asks for
    // 3.4 across and 9.4 up: the distance between the centres plus half a boss size and half the
    // padding at each end.
    const float size = std::max(StageFieldTuning::BossTargetSize(), 2 * boss.HitRadius());
    const float padding = 2 * StageFieldTuning::AirShooterScreenPadding();
    StageCameraView::FitAirShooterCameraToWorldBounds(
        camera, size + padding, size + std::fabs(boss.AimPosition().y - player->Position.y) + padding,
        StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight(),
        BossFitViewportBottom, BossFitViewportTop);
    // A boss wave never zooms in.
    if (camera->orthographic) camera->orthographicSize = std::max(before, camera->orthographicSize);
}

void AirShooterControl::UpdateAirShooterCameraSize(float dt) {
    engine::Camera* camera = Camera();
    if (!airCameraSizeTransitionActive_ || !camera || !camera->orthographic || airCameraTargetSize_ <= 0) return;
    // Smoothing only approaches its goal, so the last stretch is snapped to end the transition.
    if (std::fabs(camera->orthographicSize - airCameraTargetSize_) <= CameraSizeTolerance) {
        camera->orthographicSize = airCameraTargetSize_;
        airCameraSizeVelocity_ = 0;
        airCameraSizeTransitionActive_ = false;
        return;
    }
    // The velocity is updated in place and carries over to the next call; the 0.01 floor keeps the
    // smoothing time above zero.
    camera->orthographicSize = engine::Mathf::SmoothDamp(
        camera->orthographicSize, airCameraTargetSize_, airCameraSizeVelocity_,
        std::max(StageFieldTuning::AirShooterWaveIntroDuration(), 0.01f), std::numeric_limits<float>::infinity(), dt);
}

}  // namespace quorbit
