#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/physics2d/detail/ShapeQueries.h"

namespace engine {
namespace {

bool InMask(const Collider2D& collider, std::uint32_t layerMask) {
    return collider.layer >= 0 && collider.layer < 32 && (layerMask >> collider.layer & 1u) != 0;
}

std::vector<Collider2D*> Overlapping(const Shape2D& query, std::uint32_t layerMask, bool firstOnly) {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : Collider2D::Active()) {
        if (!InMask(*collider, layerMask) || !detail::Overlaps(collider->WorldShape(), query)) continue;
        found.push_back(collider);
        if (firstOnly) break;
    }
    return found;
}

Collider2D* FirstOverlapping(const Shape2D& query, std::uint32_t layerMask) {
    const auto found = Overlapping(query, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<RaycastHit2D> Cast(Vector2 origin, float radius, Vector2 direction, float distance,
                               std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    const Vector2 unit = direction.Normalized();
    if (unit == Vector2::Zero()) return hits;
    radius = std::max(radius, 0.0f);
    distance = std::max(distance, 0.0f);
    for (Collider2D* collider : Collider2D::Active()) {
        if (!InMask(*collider, layerMask)) continue;
        const auto sweep = detail::Sweep(collider->WorldShape(), origin, unit, radius, distance);
        if (!sweep) continue;
        const Vector2 point = sweep->distance == 0 ? origin : origin + unit * sweep->distance - sweep->normal * radius;
        hits.push_back({collider, point, sweep->normal, sweep->distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit2D> Nearest(const std::vector<RaycastHit2D>& hits) {
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    return FirstOverlapping(Circle2D{point, 0}, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    return FirstOverlapping(Circle2D{center, std::max(radius, 0.0f)}, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
    return Overlapping(Circle2D{center, std::max(radius, 0.0f)}, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, std::uint32_t layerMask) {
    return FirstOverlapping(Box2D::FromAngle(center, size, angleDegrees), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask) {
    return Overlapping(Box2D::FromAngle(center, size, angleDegrees), layerMask, false);
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               std::uint32_t layerMask) {
    return Nearest(Cast(origin, 0, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return Cast(origin, 0, direction, distance, layerMask);
}

std::optional<RaycastHit2D> Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                                  std::uint32_t layerMask) {
    return Nearest(Cast(origin, radius, direction, distance, layerMask));
}

}  // namespace engine
