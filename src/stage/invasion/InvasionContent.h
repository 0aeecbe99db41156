#pragma once
// The invasion on a stage field: the camera zoomed out to twice its size, the player started at the
// invasion's viewport anchor and kept inside the free-moving bounds, the enemies parked off the field and
// brought in one by one from just outside a random screen edge, walking straight at the player while they
// keep apart, and each touch costing a life of the invasion session (at most one a second) until the last
// one fails the stage. Made with the field and its air-shooter control, whose wave list holds the enemies
// brought in so far; both must outlive it. Main thread only.
//
// One class over files by concern: InvasionContent.cpp (camera, start and bounds), InvasionSpawning.cpp
// (the stream) and InvasionCombat.cpp (movement, separation and contact).
#include <memory>
#include <span>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "stage/ContentCameraZoom.h"
#include "stage/IInvasionContent.h"

namespace quorbit {

class AirShooterControl;
class StageField;
class TargetModel;

class InvasionContent final : public IInvasionContent {
public:
    static constexpr float CameraZoomOutScale = 2;
    // Enemies keep this multiple of their summed hit radii apart.
    static constexpr float EnemySpacingScale = 1.05f;
    static constexpr float DamageFlashDuration = 0.2f;  // seconds
    // Seconds between enemies while one is alive.
    static constexpr float SpawnInterval = 0.2f;
    static constexpr const char* PlayerHealthFailure = "Failed: Invasion Player Health";

    InvasionContent(StageField& field, AirShooterControl& control) : field_(field), control_(control) {}

    // ---- Camera, start and bounds (InvasionContent.cpp)
    void ApplyInvasionCameraZoom() override;
    void RestoreInvasionCameraZoom() override;
    // The anchor's world point on the plane; the layout's default start without a camera.
    engine::Vector3 InvasionInitialPlayerPosition(float planeZ) override;
    // Where the player of a free-moving content may move at the plane: the gameplay band's view less the
    // screen padding; in Boss, limited further to the backdrop's world bounds less the padding, an empty
    // range becoming the camera's coordinate clamped to the backdrop. Without a camera, the backdrop less
    // the padding (Boss) or the start ± 4 across and ± 6 up.
    engine::Rect InvasionPlayerWorldBounds(float planeZ);

    // ---- The stream (InvasionSpawning.cpp)
    void ActivateContinuousInvasionStream() override;
    // Every SpawnInterval while an enemy brought in is alive; at once when none is; nothing once every
    // target has come.
    void UpdateInvasionSpawning(float dt) override;
    // The next unbroken target placed at a screen edge, appended to the wave list with its view; nothing
    // when the list is exhausted.
    void SpawnNextInvasionTarget();
    // Just outside a random edge, so that the target's radius is off screen, on the plane z 0; without a
    // camera the layout's start plus a random point within 6. Draws u, v, then the side.
    engine::Vector3 InvasionSpawnPosition(const TargetModel& target);

    // ---- Combat (InvasionCombat.cpp)
    void TickInvasionCombat(float dt, float time) override;
    // The desired position pushed out of every other unbroken target of active that it comes closer to than
    // EnemySpacingScale × their summed hit radii (at least 0.01): the mean of the pushes, in x and y. Two at
    // one point part in a fixed direction given by their indices.
    static engine::Vector3 ApplyInvasionEnemySeparation(const TargetModel& target, engine::Vector3 desired,
                                                        std::span<const std::shared_ptr<TargetModel>> active);

private:
    StageField& field_;
    AirShooterControl& control_;
    ContentCameraZoom zoom_{CameraZoomOutScale};
    // Index into the field's target list of the next enemy to bring in.
    int nextTargetIndex_ = 0;
    float spawnTimer_ = 0;
};

}  // namespace quorbit
