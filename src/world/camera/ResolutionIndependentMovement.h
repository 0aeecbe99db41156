#pragma once
// Speeds and viewport bands authored for a 9:16 portrait screen, rescaled to the actual one so that
// crossing the screen takes the same time on every aspect, and the play band fitted inside the safe
// area. The reference view is orthographic, of half height CameraSize at the reference aspect. A
// missing camera leaves a speed as authored.

#include "engine/camera/Camera.h"

namespace quorbit {

// A horizontal interval: viewport fractions or world x, Left <= Right.
struct HorizontalRange {
    float Left = 0, Right = 0;
};

class ResolutionIndependentMovement {
public:
    ResolutionIndependentMovement() = delete;

    static constexpr float ReferenceAspect = 0.5625f;

    // The authored speed times the visible width at the plane less both paddings (negative counts as
    // 0), over the reference view's; unchanged without a camera or for +infinity, 0 when not positive.
    static float HorizontalWorldSpeed(const engine::Camera* camera, float planeZ, float referenceWorldSpeed,
                                      float horizontalPadding);
    // The same over the world width of the responsive band against the authored band's reference width.
    static float HorizontalWorldSpeed(const engine::Camera* camera, float planeZ, float referenceWorldSpeed,
                                      float viewportLeft, float viewportRight, float horizontalPadding);
    // The authored speed times the visible height over the reference view's.
    static float VerticalWorldSpeed(const engine::Camera* camera, float planeZ, float referenceWorldSpeed);

    // The authored band (ordered, within [0, 1]) with side margins kept at their authored world width
    // (narrower in viewport units on a wider screen), then cut to the safe area; the ordered authored
    // band when less than 0.01 would be left.
    static HorizontalRange ResponsiveHorizontalViewport(const engine::Camera* camera, float authoredLeft,
                                                        float authoredRight);
    // The world x of the viewport points (left, 0.5) and (right, 0.5) on the plane, smaller first.
    static HorizontalRange HorizontalWorldBounds(const engine::Camera* camera, float planeZ, float viewportLeft,
                                                 float viewportRight);

    // The speed that crosses the current distance in the time the reference speed crosses the reference
    // distance (at least 1e-4); 0 when the speed is not positive.
    static float WorldSpeedForEqualTraversalTime(float referenceWorldSpeed, float referenceWorldDistance,
                                                 float currentWorldDistance);
    // Seconds to cross the distance; +infinity when the speed is not positive.
    static float TraversalSeconds(float worldDistance, float worldSpeed);
};

}  // namespace quorbit
