/*
 * Feeds an invasion stage's targets into play one at a time, walking the field's list in order and
 * bringing each unbroken target in just outside a random viewport edge. Activation resets the air
 * shooter's wave, parks the unbroken targets and brings in the first enemy; the update then adds
 * the next when the interval runs out, or at once when no enemy is alive. nextTargetIndex_ and
 * spawnTimer_ carry the progress between calls, so activation has to come before the updates.
 */
#include <algorithm>

#include "engine/core/Random.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/invasion/InvasionContent.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

// Without a camera enemies come from within this distance of the start.
constexpr float NoCameraSpawnRadius = 6;
// How far past the edge an enemy enters beyond its radius, in viewport units.
constexpr float EdgeMargin = 0.03f;

}  // namespace

void InvasionContent::ActivateContinuousInvasionStream() {
    control_.SetAirWaveIndex(0);
    field_.FollowCameraImmediate();
    control_.ClearAutoTarget();
    nextTargetIndex_ = 0;
    spawnTimer_ = 0;
    control_.ClearAirWave();
    // Parking has to precede the first spawn: the other way round the enemy just brought in would
    // be parked too.
    control_.ParkUnbrokenTargets();
    control_.SetAirWaveIntroPending(0);
    field_.AirShooterTargets().RebuildGrid();
    SpawnNextInvasionTarget();
    spawnTimer_ = SpawnInterval;
}

void InvasionContent::UpdateInvasionSpawning(float dt) {
    if (nextTargetIndex_ >= static_cast<int>(field_.Targets().Targets().size())) return;
    if (control_.AirWaveHasAliveTargets()) {
        // The timer runs only while an enemy is alive. A negative dt counts as 0, and time past
        // zero is dropped when the interval is set again, so at most one enemy enters per update.
        spawnTimer_ -= std::max(dt, 0.0f);
        if (spawnTimer_ > 0) return;
    }
    SpawnNextInvasionTarget();
    spawnTimer_ = SpawnInterval;
}

void InvasionContent::SpawnNextInvasionTarget() {
    TargetFieldCore& targets = field_.AirShooterTargets();
    const auto list = targets.Targets();
    const auto count = static_cast<int>(list.size());
    // Broken targets are stepped over for good, and the index then moves past the chosen one, so
    // no list entry is used twice in one run.
    while (nextTargetIndex_ < count && list[static_cast<std::size_t>(nextTargetIndex_)]->IsBroken()) {
        ++nextTargetIndex_;
    }
    if (nextTargetIndex_ >= count) return;
    const std::shared_ptr<TargetModel>& target = list[static_cast<std::size_t>(nextTargetIndex_++)];
    target->SetPosition(InvasionSpawnPosition(*target));
    target->ClearVisualPosition();
    control_.MutableAirWaveTargets().push_back(target);
    targets.SetSelectable(target.get(), false);
    // Attaching makes it selectable; the field's wave refresh keeps that only while it is fully on screen.
    field_.AttachTargetView(*target);
    control_.ClearAutoTarget();
    field_.ClearTargetSelectorCache();
    targets.RebuildGrid();
}

engine::Vector3 InvasionContent::InvasionSpawnPosition(const TargetModel& target) {
    engine::Random& random = engine::Random::Shared();
    const engine::Camera* camera = field_.MainCamera();
    if (!camera) return field_.StartPosition() + random.InsideUnitSphere() * NoCameraSpawnRadius;
    const float radius = std::max(StageFieldTuning::DiagonalTargetSize() * 0.5f, target.HitRadius());
    const engine::Vector2 half = StageCameraView::HalfExtents(camera, 0);
    // A radius of 0.5 with a half width of 5 gives 0.5 / 10 + 0.03 = 0.08, so the left edge lies
    // at x = -0.08 and the right one at 1.08. The 0.01 floor keeps the division finite.
    const float marginX = radius / std::max(2 * half.x, 0.01f) + EdgeMargin;
    const float marginY = radius / std::max(2 * half.y, 0.01f) + EdgeMargin;
    const float u = random.Value();
    const float v = random.Value();
    // Left, right, bottom and top; the side is drawn last.
    const engine::Vector2 edges[] = {{-marginX, v}, {1 + marginX, v}, {u, -marginY}, {u, 1 + marginY}};
    const engine::Vector2 viewport = edges[random.Range(0, 4)];
    return StageCameraView::ViewportToWorldOnPlane(camera, viewport.x, viewport.y, 0);
}

}  // namespace quorbit
