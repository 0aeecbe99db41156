/*
 * Finds the world point the player heads for when it leaves the screen along a direction. The
 * player's position and a point one unit further are projected to the viewport, each axis yields
 * the step at which it passes the margin, and the smaller step is turned back into a world point.
 * Without a camera or a usable step, a tuned distance along the direction serves instead.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/controller/CombatActorController.h"
#include "engine/camera/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

// Shorter than this, a direction or a viewport step has none.
constexpr float MinimumDirectionSqr = 0.0001f;
constexpr float MinimumViewportStep = 0.0001f;

// The step t along d at which o leaves [-m, 1 + m] on one axis; none without a step on that axis.
float AxisExit(float o, float d, float m) {
    if (std::abs(d) <= MinimumViewportStep) return std::numeric_limits<float>::max();
    // With o = 0.5, d = 0.1 and m = 0.2 the edge is 1.2, so t = 0.7 / 0.1 = 7.
    return ((d > 0 ? 1 + m : -m) - o) / d;
}

}  // namespace

engine::Vector3 CombatActorController::PlayerExitPosition(engine::Camera* camera, engine::Vector3 direction,
                                                          float viewportMargin) {
    const engine::Vector3 p = PlayerPosition();
    if (direction.SqrMagnitude() <= MinimumDirectionSqr) direction = engine::Vector3::Up();
    direction = direction.Normalized();
    if (camera) {
        const engine::Vector3 o = camera->WorldToViewportPoint(p);
        const engine::Vector3 q = camera->WorldToViewportPoint(p + direction);
        const float dx = q.x - o.x, dy = q.y - o.y;
        const float m = std::max(std::max(0.f, viewportMargin), PlayerViewportExtent(*camera, o) + ExitExtentPadding);
        const float t = std::min(AxisExit(o.x, dx, m), AxisExit(o.y, dy, m));
        // A t of zero or less means the player is already past that edge.
        if (t > 0 && t != std::numeric_limits<float>::max())
            return camera->ViewportToWorldPoint({o.x + dx * t, o.y + dy * t, o.z});
    }
    return p + direction * StageFieldTuning::StageClearExitDistance();
}

float CombatActorController::PlayerViewportExtent(const engine::Camera& camera, engine::Vector3 viewportOrigin) const {
    float extent = 0;
    for (const engine::SpriteRenderer* sprite : DrawnPlayerSprites()) {
        const engine::Bounds bounds = sprite->WorldBounds();
        for (const engine::Vector3 corner : {bounds.Min(), bounds.Max()}) {
            const engine::Vector3 v = camera.WorldToViewportPoint(corner);
            // Measured from the projected player position, so an off-centre sprite counts with its
            // farther side.
            extent = std::max({extent, std::abs(v.x - viewportOrigin.x), std::abs(v.y - viewportOrigin.y)});
        }
    }
    return extent;
}

}  // namespace quorbit
