#pragma once
// How things move in the invasion and the other free-moving contents: the player steered towards a point
// inside its bounds, and an enemy walking straight at the player. Planar: z never changes.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace quorbit {

class InvasionMotion {
public:
    InvasionMotion() = delete;

    // World units per second an enemy walks at.
    static constexpr float EnemyMoveSpeed = 1.05f;

    // Towards desired by at most moveSpeed × dt in x and y (not at all within 0.0001), then x and y clamped
    // into the bounds (also when it did not move).
    static engine::Vector3 MovePlayerManually(engine::Vector3 current, engine::Vector3 desired, float moveSpeed,
                                              float dt, const std::optional<engine::Rect>& bounds);
    // Straight at the player by EnemyMoveSpeed × dt, never past it; unchanged within 0.0001.
    static engine::Vector3 MoveEnemyTowardPlayer(engine::Vector3 enemy, engine::Vector3 player, float dt);
    // The contact radius of a visual radius on the captured combat grid, else max(visualRadius, 0).
    static float ContactRadius(float visualRadius);
};

}  // namespace quorbit
