/*
 * Moves the player and the enemies through one shared planar step, and turns visual radii into
 * contact radii.
 */
#include "stage/InvasionMotion.h"

#include <algorithm>

#include "world/formations/FormationCellGeometry.h"

namespace quorbit {

namespace {

engine::Vector3 MovePlanar(engine::Vector3 current, engine::Vector3 desired, float maxStep) {
    const engine::Vector2 offset{desired.x - current.x, desired.y - current.y};
    const float distance = offset.Magnitude();
    if (distance <= 0.0001f) return current;
    // The ratio never exceeds 1, so a long step lands on the goal instead of passing it: a gap of
    // 5 with maxStep 1 gives 0.2. The early return above keeps the divisor off zero.
    const float step = std::min(maxStep, distance) / distance;
    return {current.x + offset.x * step, current.y + offset.y * step, current.z};
}

}  // namespace

engine::Vector3 InvasionMotion::MovePlayerManually(engine::Vector3 current, engine::Vector3 desired, float moveSpeed,
                                                   float dt, const std::optional<engine::Rect>& bounds) {
    // A negative speed or dt counts as zero, so the player never backs away from the goal.
    engine::Vector3 moved = MovePlanar(current, desired, std::max(moveSpeed, 0.0f) * std::max(dt, 0.0f));
    // std::clamp is undefined when an upper bound lies below its lower one, so the rectangle must
    // not have a negative size.
    if (bounds) {
        moved.x = std::clamp(moved.x, bounds->x, bounds->XMax());
        moved.y = std::clamp(moved.y, bounds->y, bounds->YMax());
    }
    return moved;
}

engine::Vector3 InvasionMotion::MoveEnemyTowardPlayer(engine::Vector3 enemy, engine::Vector3 player, float dt) {
    return MovePlanar(enemy, player, EnemyMoveSpeed * std::max(dt, 0.0f));
}

float InvasionMotion::ContactRadius(float visualRadius) {
    float radius = 0;
    return FormationCellGeometry::TryResolveContactRadius(visualRadius, radius) ? radius : std::max(visualRadius, 0.0f);
}

}  // namespace quorbit
