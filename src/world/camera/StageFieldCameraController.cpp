/*
 * Computes where the camera should stand for the current player position and then moves it there.
 * The follow methods differ in how they find the target, but they share MoveTo, which glides or
 * jumps and is the one place that updates velocity_. That velocity carries over when the caller
 * switches between follow methods, so the motion stays continuous. Targets keep the camera's
 * current z, so following does not alter its depth. The combat lead is extra state that outlives
 * the frame in which the aim was given.
 */
#include "world/camera/StageFieldCameraController.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity, float dt) {
    const float smoothTime = StageFieldTuning::CameraSmoothTime();
    const float maxSpeed = StageFieldTuning::CameraMaxSpeed();
    using engine::Mathf::SmoothDamp;
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, dt)};
}

}  // namespace

void StageFieldCameraController::Configure(engine::Camera* camera) {
    if (!camera) return;
    camera->orthographic = true;
    // A camera already showing more than the tuning's size keeps its larger view.
    camera->orthographicSize = std::max(StageFieldTuning::CameraSize(), camera->orthographicSize);
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Clear();
}

void StageFieldCameraController::ResetRoll(engine::Camera* camera) {
    if (camera) camera->GetTransform().SetRotation(engine::Quaternion::Identity());
}

void StageFieldCameraController::Follow(engine::Camera* camera, engine::Vector3 playerPosition,
                                        const StageCameraPath& path, float dt) {
    FollowPath(camera, playerPosition, path, dt, false);
}

void StageFieldCameraController::FollowImmediate(engine::Camera* camera, engine::Vector3 playerPosition,
                                                 const StageCameraPath& path) {
    // The zero dt is not used, because an immediate move returns before the smoothing.
    FollowPath(camera, playerPosition, path, 0, true);
}

void StageFieldCameraController::FollowPath(engine::Camera* camera, engine::Vector3 playerPosition,
                                            const StageCameraPath& path, float dt, bool immediate) {
    if (!camera) return;
    // The camera's own z is passed through to the target, so a path follow leaves its depth
    // unchanged.
    const float z = camera->GetTransform().Position().z;
    MoveTo(*camera, CameraPosition(camera, playerPosition, z, path), dt, immediate);
}

void StageFieldCameraController::FollowViewportAnchor(engine::Camera* camera, engine::Vector3 playerPosition,
                                                      engine::Vector2 viewportAnchor, float dt, bool immediate) {
    if (!camera) return;
    MoveTo(*camera, AnchorTarget(*camera, playerPosition, viewportAnchor), dt, immediate);
}

void StageFieldCameraController::FollowCombatTargetLead(engine::Camera* camera, engine::Vector3 playerPosition,
                                                        engine::Vector2 viewportAnchor,
                                                        std::optional<engine::Vector3> attackAim, float leadRatio,
                                                        float maxViewportShift, float releaseDelay, float dt,
                                                        bool immediate) {
    if (!camera) return;
    const engine::Vector3 base = AnchorTarget(*camera, playerPosition, viewportAnchor);
    if (attackAim) {
        const float ratio = engine::Mathf::Clamp01(leadRatio);
        const float shift = engine::Mathf::Clamp(maxViewportShift, 0, 0.3f);
        const engine::Vector2 half = StageCameraView::HalfExtents(camera, playerPosition.z);
        // The shift is a share of the full view, hence the factor 2. With a shift of 0.1 and a
        // half width of 4.5 the limit is 0.9, so an aim 6 to the right at ratio 0.25 asks for 1.5
        // and gets 0.9.
        const float limitX = 2 * shift * half.x;
        const float limitY = 2 * shift * half.y;
        combatLeadOffset_ = {engine::Mathf::Clamp((attackAim->x - playerPosition.x) * ratio, -limitX, limitX),
                             engine::Mathf::Clamp((attackAim->y - playerPosition.y) * ratio, -limitY, limitY), 0};
        // Re-armed on each call with an aim, so the hold counts from the last of them.
        combatLeadReleaseRemaining_ = std::max(releaseDelay, 0.0f);
    } else if (immediate) {
        combatLeadReleaseRemaining_ = 0;
        combatLeadOffset_ = engine::Vector3::Zero();
    } else {
        // A negative dt cannot lengthen the hold. A delay of 0.25 with frames of 0.125 keeps the
        // lead through the first call without aim and drops it on the second.
        combatLeadReleaseRemaining_ = std::max(combatLeadReleaseRemaining_ - std::max(dt, 0.0f), 0.0f);
        // Dropped in the frame the hold runs out; the smoothing glides the camera back.
        if (combatLeadReleaseRemaining_ == 0) combatLeadOffset_ = engine::Vector3::Zero();
    }
    MoveTo(*camera, base + combatLeadOffset_, dt, immediate);
}

engine::Vector3 StageFieldCameraController::CameraPosition(const engine::Camera* camera, engine::Vector3 playerPosition,
                                                           float z, const StageCameraPath& path) {
    // A circular path returns before the forward offset and the floor clamp, so neither affects
    // it.
    if (path.Circular) return {playerPosition.x, playerPosition.y, z};
    engine::Vector3 position = playerPosition;
    if (!path.DiagonalLayout) position += path.Direction * StageFieldTuning::CameraForwardOffset();
    // Clamped after the forward offset, so that looking ahead cannot push the view off the floor,
    // and before the path's axis replaces x or y.
    if (path.FloorArea) position = ClampToFloor(camera, position, *path.FloorArea);
    if (path.DiagonalLayout) return {position.x, position.y, z};
    if (path.HorizontalPath) return {position.x, 0, z};
    // With an orthographic camera PlayerCameraY replaces the y found above; the offset and clamped
    // y counts just as its fallback.
    return {path.FollowPlayerX ? position.x : 0, PlayerCameraY(camera, playerPosition.y, position.y), z};
}

float StageFieldCameraController::PlayerCameraY(const engine::Camera* camera, float playerY, float fallback) {
    if (!camera || !camera->orthographic) return fallback;
    const float viewportY = StageFieldTuning::AirShooterPlayerViewportY();
    // Turns a viewport height from 0 to 1 into an offset in half views. At 0.25 the factor is 0.5,
    // so with a size of 8 the camera stands 4 above the player, who then appears a quarter of the
    // way up.
    const float f = viewportY < 0 ? 1 : 1 - 2 * std::min(viewportY, 1.0f);
    return playerY + camera->orthographicSize * f;
}

engine::Vector3 StageFieldCameraController::ClampToFloor(const engine::Camera* camera, engine::Vector3 position,
                                                         const MapFloorArea& floorArea) {
    if (!camera) return position;
    // Measured at the floor's depth, since a perspective view covers a different area at another
    // z.
    const engine::Vector2 half = StageCameraView::HalfExtents(camera, floorArea.Origin.z);
    return {ClampCenter(position.x, floorArea.Left, floorArea.Right, half.x),
            ClampCenter(position.y, floorArea.Bottom, floorArea.Top, half.y), position.z};
}

float StageFieldCameraController::ClampCenter(float value, float min, float max, float halfView) {
    const float lo = min + halfView;
    const float hi = max - halfView;
    // On a floor from 0 to 20 with a half view of 4.5 the centre stays within 4.5..15.5. On one
    // from 0 to 8 the limits cross (4.5 and 3.5), and the centre becomes 4.
    return lo <= hi ? engine::Mathf::Clamp(value, lo, hi) : (min + max) / 2;
}

void StageFieldCameraController::MoveTo(engine::Camera& camera, engine::Vector3 target, float dt, bool immediate) {
    engine::Transform& transform = camera.GetTransform();
    if (immediate) {
        transform.SetPosition(target);
        // Without the reset the next smoothed move would start with the speed from before the
        // jump.
        velocity_ = engine::Vector3::Zero();
        return;
    }
    // velocity_ is passed by reference and updated, which is what links one frame's smoothing to
    // the next.
    transform.SetPosition(SmoothDamp(transform.Position(), target, velocity_, dt));
}

engine::Vector3 StageFieldCameraController::AnchorTarget(const engine::Camera& camera, engine::Vector3 playerPosition,
                                                         engine::Vector2 viewportAnchor) const {
    const engine::Vector2 half = StageCameraView::HalfExtents(&camera, playerPosition.z);
    const float anchorX = engine::Mathf::Clamp01(viewportAnchor.x);
    const float anchorY = engine::Mathf::Clamp01(viewportAnchor.y);
    // Moves the camera opposite to the anchor's offset from the screen centre. For an anchor y of
    // 0.25 and a half height of 8 the camera goes 4 above the player; an anchor of 0.5 centres the
    // player on that axis.
    return {playerPosition.x - 2 * (anchorX - 0.5f) * half.x, playerPosition.y - 2 * (anchorY - 0.5f) * half.y,
            camera.GetTransform().Position().z};
}

}  // namespace quorbit
