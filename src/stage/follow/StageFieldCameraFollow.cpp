/*
 * Moves the stage camera each tick, or places it at once, by one of two routes. Both entry points
 * fetch the camera and the player, then choose: omnidirectional combat goes through
 * FollowCombatTargetLead, everything else hands the camera path to the controller. The combat
 * route gathers anchor, aim and tuning for the controller and afterwards corrects the result
 * against the boss backdrop.
 */
#include "stage/follow/StageFieldCameraFollow.h"

#include <optional>

#include "actors/ICombatActorController.h"
#include "actors/PlayerModel.h"
#include "engine/scene/Transform.h"
#include "stage/StageField.h"
#include "stage/StageGameplayBand.h"
#include "world/camera/StageCameraView.h"
#include "world/camera/StageFieldCameraController.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

engine::Vector2 PlayerViewportAnchor() { return {0.5f, StageFieldTuning::AirShooterPlayerViewportY()}; }

PlayerModel* PlayerOf(const StageField& field) {
    ICombatActorController* actors = field.Actors();
    return actors ? actors->Player() : nullptr;
}

}  // namespace

void StageFieldCameraFollow::Follow(float dt) {
    engine::Camera* camera = field_.MainCamera();
    const PlayerModel* player = PlayerOf(field_);
    if (!camera || !player) return;
    if (field_.OmnidirectionalContentCombat()) {
        FollowCombatTargetLead(*camera, player->Position, dt, false);
    } else {
        field_.CameraController().Follow(camera, player->Position, field_.CameraPath(), dt);
    }
}

// Shares the choice of route with Follow but lets no time pass: the combat route gets a dt of 0
// and the immediate flag.
void StageFieldCameraFollow::FollowImmediate() {
    engine::Camera* camera = field_.MainCamera();
    const PlayerModel* player = PlayerOf(field_);
    if (!camera || !player) return;
    if (field_.OmnidirectionalContentCombat()) {
        FollowCombatTargetLead(*camera, player->Position, 0, true);
    } else {
        field_.CameraController().FollowImmediate(camera, player->Position, field_.CameraPath());
    }
}

void StageFieldCameraFollow::FollowCombatTargetLead(engine::Camera& camera, engine::Vector3 playerPosition, float dt,
                                                    bool immediate) {
    std::optional<engine::Vector3> aim;
    // An immediate placement starts without a lead.
    if (engine::Vector3 point; !immediate && field_.Actors()->TryGetPlayerAttackAim(point)) aim = point;
    field_.CameraController().FollowCombatTargetLead(&camera, playerPosition, ViewportAnchor(camera), aim,
                                                     StageFieldTuning::CombatTargetLeadRatio(),
                                                     StageFieldTuning::CombatTargetLeadMaxViewport(),
                                                     StageFieldTuning::CombatTargetLeadReleaseDelay(), dt, immediate);
    // Has to come after the controller's move, which knows nothing of the backdrop bounds passed
    // here.
    ClampBossContentCameraToMap(camera);
}

engine::Vector2 StageFieldCameraFollow::ViewportAnchor(const engine::Camera& camera) const {
    return field_.Type == ContentType::Invasion ? StageGameplayBand::InvasionCameraViewportAnchor(&camera)
                                                : PlayerViewportAnchor();
}

void StageFieldCameraFollow::ClampBossContentCameraToMap(engine::Camera& camera) const {
    if (field_.Type != ContentType::Boss) return;
    const std::optional<engine::Rect> bounds = field_.BackdropWorldBounds();
    if (!bounds) return;
    // With bounds from -10 to 10 and a half width of 4 the centre may lie between -6 and 6, so a
    // camera at x 9 goes to 6.
    const engine::Vector2 half = StageCameraView::HalfExtents(&camera, 0);
    engine::Transform& transform = camera.GetTransform();
    const engine::Vector3 position = transform.Position();
    transform.SetPosition({StageFieldCameraController::ClampCenter(position.x, bounds->x, bounds->XMax(), half.x),
                           StageFieldCameraController::ClampCenter(position.y, bounds->y, bounds->YMax(), half.y),
                           position.z});
}

void StageFieldCameraFollow::ApplyMilkyWayCameraZoom() {
    if (field_.Type == ContentType::MilkyWay) milkyWayZoom_.Apply(field_.MainCamera());
}

// Has no check of the content type, unlike the zoom, so it still works once the field has changed
// to another content.
void StageFieldCameraFollow::RestoreMilkyWayCameraZoom() { milkyWayZoom_.Restore(field_.MainCamera()); }

}  // namespace quorbit
