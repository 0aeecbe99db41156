/*
 * Supplies the camera zoom, the starting point and the movement limits for free-moving play. Start
 * and limits are projected from the camera as it stands at the call, so a zoom applied afterwards
 * is not reflected in values already fetched. The limits also serve Boss, where the view is cut
 * against the backdrop.
 */
#include "stage/invasion/InvasionContent.h"

#include <algorithm>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "stage/StageField.h"
#include "stage/StageGameplayBand.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

// Without a camera the player keeps this far from the start across and up.
constexpr float NoCameraHalfWidth = 4;
constexpr float NoCameraHalfHeight = 6;

struct Interval {
    float Min, Max;
};

// [min, max]; when that is empty, the single value fallback clamped into the limits.
Interval NonEmpty(float min, float max, float fallback, float limitMin, float limitMax) {
    // An empty range, say 5 to 3 with a fallback of 9 and limits of 0 to 8, becomes the single
    // point 8, so callers get Min <= Max.
    if (min <= max) return {min, max};
    const float value = engine::Mathf::Clamp(fallback, limitMin, limitMax);
    return {value, value};
}

// The world rectangle between the gameplay band's viewport corners on the plane.
engine::Rect ViewBand(const engine::Camera& camera, float planeZ) {
    const engine::Rect band = StageGameplayBand::GameplayViewport(&camera);
    const engine::Vector3 a = StageCameraView::ViewportToWorldOnPlane(&camera, band.x, band.y, planeZ);
    const engine::Vector3 b = StageCameraView::ViewportToWorldOnPlane(&camera, band.XMax(), band.YMax(), planeZ);
    // Sorted per axis, so the rectangle is valid whichever way round the projected corners come
    // out.
    return engine::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

}  // namespace

void InvasionContent::ApplyInvasionCameraZoom() {
    if (field_.Type == ContentType::Invasion) zoom_.Apply(field_.MainCamera());
}

void InvasionContent::RestoreInvasionCameraZoom() { zoom_.Restore(field_.MainCamera()); }

engine::Vector3 InvasionContent::InvasionInitialPlayerPosition(float planeZ) {
    const engine::Camera* camera = field_.MainCamera();
    if (!camera) return field_.DefaultStartPosition();
    const engine::Vector2 anchor = StageGameplayBand::InvasionCameraViewportAnchor(camera);
    return StageCameraView::ViewportToWorldOnPlane(camera, anchor.x, anchor.y, planeZ);
}

engine::Rect InvasionContent::InvasionPlayerWorldBounds(float planeZ) {
    const float padding = StageFieldTuning::AirShooterScreenPadding();
    const engine::Camera* camera = field_.MainCamera();
    // Outside Boss the backdrop is not even asked for, and the view alone sets the limits.
    const std::optional<engine::Rect> backdrop =
        field_.Type == ContentType::Boss ? field_.BackdropWorldBounds() : std::nullopt;
    if (backdrop && !camera) return StageGameplayBand::Shrunk(*backdrop, padding, padding);
    if (!camera) {
        const engine::Vector3 start = field_.StartPosition();
        return engine::Rect::MinMax({start.x - NoCameraHalfWidth, start.y - NoCameraHalfHeight},
                                    {start.x + NoCameraHalfWidth, start.y + NoCameraHalfHeight});
    }
    const engine::Rect view = StageGameplayBand::Shrunk(ViewBand(*camera, planeZ), padding, padding);
    if (!backdrop) return view;
    const engine::Rect map = StageGameplayBand::Shrunk(*backdrop, padding, padding);
    const engine::Vector3 center = camera->GetTransform().Position();
    // With the map from -8 to 8 and the view from 5 to 12 the player may move from 5 to 8. A view
    // from 10 to 14 misses the map, so the camera's x of 12 is clamped and the player is held at
    // 8.
    const Interval x =
        NonEmpty(std::max(map.x, view.x), std::min(map.XMax(), view.XMax()), center.x, map.x, map.XMax());
    // Handled apart from x: one axis may shrink to a point while the other keeps its range.
    const Interval y =
        NonEmpty(std::max(map.y, view.y), std::min(map.YMax(), view.YMax()), center.y, map.y, map.YMax());
    return engine::Rect::MinMax({x.Min, y.Min}, {x.Max, y.Max});
}

}  // namespace quorbit
