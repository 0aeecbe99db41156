#pragma once
// The field camera of one stage field: its set-up and its moves each frame (path follow with a
// forward offset and floor clamp, the follow of a viewport anchor, and the lead towards the attack
// aim). Smoothed moves use critically damped smoothing over the tuning's smooth time and maximum
// speed; immediate ones place the camera at once and stop the smoothing. A missing camera is ignored.

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "world/camera/StageCameraPath.h"
#include "world/floor/MapFloorArea.h"

namespace quorbit {

class StageFieldCameraController {
public:
    // Orthographic, at least the tuning's CameraSize, cleared to transparent black.
    static void Configure(engine::Camera* camera);
    // Back to no rotation.
    static void ResetRoll(engine::Camera* camera);

    // Moves towards CameraPosition at the camera's own z over dt seconds.
    void Follow(engine::Camera* camera, engine::Vector3 playerPosition, const StageCameraPath& path, float dt);
    void FollowImmediate(engine::Camera* camera, engine::Vector3 playerPosition, const StageCameraPath& path);
    // Shows the player at the viewport anchor (each coordinate clamped to [0, 1]).
    void FollowViewportAnchor(engine::Camera* camera, engine::Vector3 playerPosition, engine::Vector2 viewportAnchor,
                              float dt, bool immediate);
    // The anchor follow shifted towards the attack aim by leadRatio (0..1) of the way, at most
    // maxViewportShift (0..0.3) of the view per axis. A lost aim keeps the last lead for releaseDelay
    // seconds of positive frame time and then drops it; an immediate follow without aim drops it at once.
    void FollowCombatTargetLead(engine::Camera* camera, engine::Vector3 playerPosition, engine::Vector2 viewportAnchor,
                                std::optional<engine::Vector3> attackAim, float leadRatio, float maxViewportShift,
                                float releaseDelay, float dt, bool immediate);

    // The path follow's target: the player (ahead by CameraForwardOffset unless diagonal or
    // circular), kept on the floor, then on the path's axis (a horizontal path at y 0, a vertical one
    // at x 0 unless it follows the player sideways, and at the player's viewport height).
    static engine::Vector3 CameraPosition(const engine::Camera* camera, engine::Vector3 playerPosition, float z,
                                          const StageCameraPath& path);
    // The camera y that shows the player at AirShooterPlayerViewportY of the screen height (centred
    // when that is negative); the fallback for a missing or perspective camera.
    static float PlayerCameraY(const engine::Camera* camera, float playerY, float fallback);
    // The position with x and y kept where the view at the floor's depth stays on the floor's bounds,
    // centred on an axis the view is wider than; unchanged without a camera.
    static engine::Vector3 ClampToFloor(const engine::Camera* camera, engine::Vector3 position,
                                        const MapFloorArea& floorArea);
    // The centre of a view of half size halfView kept inside [min, max]; the middle when it cannot fit.
    static float ClampCenter(float value, float min, float max, float halfView);

    // The smoothing velocity, world units per second.
    engine::Vector3 Velocity() const { return velocity_; }
    // The lead currently applied or held.
    engine::Vector3 CombatLeadOffset() const { return combatLeadOffset_; }

private:
    void FollowPath(engine::Camera* camera, engine::Vector3 playerPosition, const StageCameraPath& path, float dt,
                    bool immediate);
    void MoveTo(engine::Camera& camera, engine::Vector3 target, float dt, bool immediate);
    engine::Vector3 AnchorTarget(const engine::Camera& camera, engine::Vector3 playerPosition,
                                 engine::Vector2 viewportAnchor) const;

    engine::Vector3 velocity_;
    engine::Vector3 combatLeadOffset_;
    float combatLeadReleaseRemaining_ = 0;
};

}  // namespace quorbit
