/*
 * Fits the gameplay band to one target as a viewport rectangle, then tests the target's projected
 * aim against it. Both methods work in shares of the screen, so the safe area's pixels are divided
 * by the screen width first.
 */
#include "stage/milkyway/OmnidirectionalGameplayViewport.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "stage/StageGameplayBand.h"
#include "world/camera/StageCameraView.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

engine::Rect OmnidirectionalGameplayViewport::Bounds(const engine::Camera* camera, const TargetModel& target) {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    if (!camera || width <= 0 || height <= 0) return {0, 0, 1, 1};
    const engine::Rect safe = engine::Screen::SafeArea();
    const engine::Rect band = engine::Rect::MinMax(
        {std::clamp(safe.x / width, 0.0f, 1.0f), StageGameplayBand::InvasionGameplayBottomViewportY()},
        {std::clamp(safe.XMax() / width, 0.0f, 1.0f), StageGameplayBand::MilkyWayGameplayTopViewportY()});
    const float radius = std::max(target.HitRadius(), target.CombatHitRadius());
    const engine::Vector2 half = StageCameraView::HalfExtents(camera, target.AimPosition().z);
    // The view is 2 * half across, so a radius of 0.5 in a view 5 units wide takes 0.5 / 5 = 0.1
    // off each side. The 0.01 floor keeps a view without extent from dividing by zero.
    return StageGameplayBand::Shrunk(band, radius / std::max(2 * half.x, 0.01f), radius / std::max(2 * half.y, 0.01f));
}

bool OmnidirectionalGameplayViewport::IsTargetInside(const engine::Camera* camera, const TargetModel& target) {
    if (!camera) return false;
    const engine::Vector3 point = camera->WorldToViewportPoint(target.AimPosition());
    const engine::Rect bounds = Bounds(camera, target);
    // A point behind the camera can still project to x and y within the bounds, so depth is tested
    // too.
    return point.z > 0 && point.x >= bounds.x && point.x <= bounds.XMax() && point.y >= bounds.y &&
           point.y <= bounds.YMax();
}

}  // namespace quorbit
