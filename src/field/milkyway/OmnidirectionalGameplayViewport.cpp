/*
 * Decides whether a target's aim point lies within the playable part of the viewport. Bounds takes
 * the sides from the safe area and the bottom and top from StageGameplayBand, then moves each edge
 * in by the target's radius. IsTargetInside projects the aim point and compares it with that
 * rectangle, so larger targets have less room.
 */
#include "field/milkyway/OmnidirectionalGameplayViewport.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "field/StageGameplayBand.h"
#include "field/camera/StageCameraView.h"
#include "field/targets/TargetModel.h"

namespace quorbit {

namespace {

struct Range {
    float Min, Max;
};

// Moved in by the margin on both sides; a range that comes out empty collapses to its middle.
Range Shrunk(Range range, float margin) {
    range.Min += margin;
    range.Max -= margin;
    // A range of 0.4 to 0.6 with a margin of 0.2 would come out reversed, so both ends become 0.5.
    if (range.Min > range.Max) range.Min = range.Max = (range.Min + range.Max) * 0.5f;
    return range;
}

}  // namespace

engine::Rect OmnidirectionalGameplayViewport::Bounds(const engine::Camera* camera, const TargetModel& target) {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    // IsTargetInside turns away a null camera itself, so it meets this full viewport only when the
    // screen has no size.
    if (!camera || width <= 0 || height <= 0) return {0, 0, 1, 1};
    const engine::Rect safe = engine::Screen::SafeArea();
    const Range across{std::clamp(safe.x / width, 0.0f, 1.0f), std::clamp(safe.XMax() / width, 0.0f, 1.0f)};
    const Range up{StageGameplayBand::InvasionGameplayBottomViewportY(),
                   StageGameplayBand::MilkyWayGameplayTopViewportY()};
    const float radius = std::max(target.HitRadius(), target.CombatHitRadius());
    const engine::Vector2 half = StageCameraView::HalfExtents(camera, target.AimPosition().z);
    // Turns the world radius into a viewport fraction at the target's depth: 0.5 in a view 10 wide
    // gives 0.05. The floor of 0.01 prevents a division by zero.
    const Range x = Shrunk(across, radius / std::max(2 * half.x, 0.01f));
    const Range y = Shrunk(up, radius / std::max(2 * half.y, 0.01f));
    return engine::Rect::MinMax({x.Min, y.Min}, {x.Max, y.Max});
}

bool OmnidirectionalGameplayViewport::IsTargetInside(const engine::Camera* camera, const TargetModel& target) {
    if (!camera) return false;
    const engine::Vector3 point = camera->WorldToViewportPoint(target.AimPosition());
    const engine::Rect bounds = Bounds(camera, target);
    // A point behind the camera can still project between the edges, hence the test on z.
    return point.z > 0 && point.x >= bounds.x && point.x <= bounds.XMax() && point.y >= bounds.y &&
           point.y <= bounds.YMax();
}

}  // namespace quorbit
