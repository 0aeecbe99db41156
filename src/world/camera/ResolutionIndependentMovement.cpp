/*
 * Scales an authored speed by the ratio of the world span seen now to the span of the reference
 * view. The speed methods hand ScaledSpeed a lambda that measures both spans, and it settles the
 * special speeds before running that lambda. For a band, control goes through
 * ResponsiveHorizontalViewport, which gives viewport fractions, and then HorizontalWorldBounds,
 * which turns them into world x through StageCameraView. Nothing is stored between calls, but the
 * band also depends on the current screen size and safe area.
 */
#include "world/camera/ResolutionIndependentMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The shared rule of the speed scalings; the spans are only asked for when a scaling applies.
template <typename Spans>
float ScaledSpeed(const engine::Camera* camera, float referenceWorldSpeed, Spans spans) {
    // Tested before the sign, so without a camera even a negative or NaN speed comes back as
    // given.
    if (!camera || referenceWorldSpeed == kInfinity) return referenceWorldSpeed;
    // Negated so that NaN also ends up as 0.
    if (!(referenceWorldSpeed > 0)) return 0;
    const auto [current, reference] = spans();
    // With spans of 12 now and 9 in the reference view, a speed of 6 becomes 8.
    return referenceWorldSpeed * current / std::max(reference, 1e-4f);
}

float ReferenceViewWidth() {
    // CameraSize is a half height: a size of 8 gives a height of 16 and a width of 9.
    return 2 * StageFieldTuning::CameraSize() * ResolutionIndependentMovement::ReferenceAspect;
}

struct Spans {
    float current, reference;
};

}  // namespace

float ResolutionIndependentMovement::HorizontalWorldSpeed(const engine::Camera* camera, float planeZ,
                                                          float referenceWorldSpeed, float horizontalPadding) {
    return ScaledSpeed(camera, referenceWorldSpeed, [&] {
        const float padding = 2 * std::max(horizontalPadding, 0.0f);
        const float halfWidth = StageCameraView::HalfExtents(camera, planeZ).x;
        // Padding comes off both spans before the division: views 12 and 9 wide with a padding of
        // 0.5 give 11 / 8, not 12 / 9. The floors keep the ratio positive when the padding eats
        // the whole view.
        return Spans{std::max(2 * halfWidth - padding, 0.01f), std::max(ReferenceViewWidth() - padding, 0.01f)};
    });
}

float ResolutionIndependentMovement::HorizontalWorldSpeed(const engine::Camera* camera, float planeZ,
                                                          float referenceWorldSpeed, float viewportLeft,
                                                          float viewportRight, float horizontalPadding) {
    return ScaledSpeed(camera, referenceWorldSpeed, [&] {
        const float padding = 2 * std::max(horizontalPadding, 0.0f);
        const HorizontalRange band = ResponsiveHorizontalViewport(camera, viewportLeft, viewportRight);
        const HorizontalRange world = HorizontalWorldBounds(camera, planeZ, band.Left, band.Right);
        const float authored = std::fabs(viewportRight - viewportLeft) * ReferenceViewWidth();
        return Spans{std::max(world.Right - world.Left - padding, 0.01f), std::max(authored - padding, 0.01f)};
    });
}

float ResolutionIndependentMovement::VerticalWorldSpeed(const engine::Camera* camera, float planeZ,
                                                        float referenceWorldSpeed) {
    return ScaledSpeed(camera, referenceWorldSpeed, [&] {
        return Spans{std::max(2 * StageCameraView::HalfExtents(camera, planeZ).y, 0.01f),
                     std::max(2 * StageFieldTuning::CameraSize(), 0.01f)};
    });
}

HorizontalRange ResolutionIndependentMovement::ResponsiveHorizontalViewport(const engine::Camera* camera,
                                                                            float authoredLeft, float authoredRight) {
    const float lo = engine::Mathf::Clamp01(std::min(authoredLeft, authoredRight));
    const float hi = engine::Mathf::Clamp01(std::max(authoredLeft, authoredRight));
    const float aspect = camera ? camera->Aspect() : ReferenceAspect;
    // At a fixed view height the world width grows with the aspect, so multiplying a margin by
    // this ratio keeps its world width. At aspect 0.75, k is 0.75 and the band 0.1..0.9 becomes
    // 0.075..0.925.
    const float k = ReferenceAspect / std::max(aspect, 0.01f);
    float left = lo * k;
    float right = 1 - (1 - hi) * k;
    const int width = engine::Screen::Width();
    // The safe area is divided by the pixel width below, so a screen without a size skips the cut.
    if (width > 0 && engine::Screen::Height() > 0) {
        const engine::Rect safe = engine::Screen::SafeArea();
        left = std::max(left, safe.x / width);
        right = std::min(right, safe.XMax() / width);
    }
    left = engine::Mathf::Clamp01(left);
    right = engine::Mathf::Clamp01(right);
    // Also catches crossed edges: with k at 2, 0.3..0.7 turns into 0.6..0.4. The fallback band is
    // not cut to the safe area.
    if (right - left < 0.01f) return {lo, hi};
    return {left, right};
}

HorizontalRange ResolutionIndependentMovement::HorizontalWorldBounds(const engine::Camera* camera, float planeZ,
                                                                     float viewportLeft, float viewportRight) {
    const float a = StageCameraView::ViewportToWorldOnPlane(camera, viewportLeft, 0.5f, planeZ).x;
    const float b = StageCameraView::ViewportToWorldOnPlane(camera, viewportRight, 0.5f, planeZ).x;
    return {std::min(a, b), std::max(a, b)};
}

float ResolutionIndependentMovement::WorldSpeedForEqualTraversalTime(float referenceWorldSpeed,
                                                                     float referenceWorldDistance,
                                                                     float currentWorldDistance) {
    if (!(referenceWorldSpeed > 0)) return 0;
    // A speed of 4 over a reference distance of 8 becomes 5 over a distance of 10; both take 2
    // seconds.
    return referenceWorldSpeed * std::fabs(currentWorldDistance) / std::max(std::fabs(referenceWorldDistance), 1e-4f);
}

float ResolutionIndependentMovement::TraversalSeconds(float worldDistance, float worldSpeed) {
    if (!(worldSpeed > 0)) return kInfinity;
    return std::fabs(worldDistance) / worldSpeed;
}

}  // namespace quorbit
