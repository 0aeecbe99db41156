#pragma once
// Which camera rule the stage field plays by, and with what: the free-moving contents (boss, milky way,
// invasion) keep the player at a viewport anchor and lead towards the player's attack aim, the boss
// arena clamped to its backdrop; the idle stage and the challenge follow the stage path. It also owns
// the milky way's zoom, applied once and undone on leaving. The rules are the field's camera
// controller's. Without a camera or a player nothing moves. Main thread only.

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"
#include "stage/ContentCameraZoom.h"
#include "stage/IStageCameraFollow.h"

namespace quorbit {

class StageField;

class StageFieldCameraFollow final : public IStageCameraFollow {
public:
    // How much wider the milky way's view is than the one it zoomed from.
    static constexpr float MilkyWayCameraZoomOutScale = 1.5f;

    // The field must outlive the follow.
    explicit StageFieldCameraFollow(StageField& field) : field_(field) {}

    void Follow(float dt) override;
    void FollowImmediate() override;
    // Milky way with an orthographic camera only: 1.5 times the size it had (at least the tuning's
    // CameraSize), combat lengths shrunk to match.
    void ApplyMilkyWayCameraZoom() override;
    // Back to the size before the zoom (at least CameraSize); combat lengths and the captured cell
    // grid are reset.
    void RestoreMilkyWayCameraZoom() override;

private:
    // Boss only: the camera moved so its view at depth 0 stays on the backdrop's world bounds, at the
    // bounds' centre on an axis where the view is wider.
    void ClampBossContentCameraToMap(engine::Camera& camera) const;
    void FollowCombatTargetLead(engine::Camera& camera, engine::Vector3 playerPosition, float dt, bool immediate);
    // Where the free-moving contents show the player.
    engine::Vector2 ViewportAnchor(const engine::Camera& camera) const;

    StageField& field_;
    ContentCameraZoom milkyWayZoom_{MilkyWayCameraZoomOutScale};
};

}  // namespace quorbit
