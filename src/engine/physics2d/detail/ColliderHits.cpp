/*
 * Normalizes cast parameters, filters colliders by layer and turns a shape sweep into a hit with a
 * world contact point.
 */
#include "engine/physics2d/detail/ColliderHits.h"

#include <algorithm>

#include "engine/physics2d/detail/ShapeQueries.h"

namespace engine::detail {

std::optional<Cast2D> Cast2D::Make(Vector2 origin, float radius, Vector2 direction, float distance,
                                   std::uint32_t layerMask) {
    const Vector2 unit = direction.Normalized();
    if (unit == Vector2::Zero()) return std::nullopt;
    return Cast2D{origin, unit, std::max(radius, 0.0f), std::max(distance, 0.0f), layerMask};
}

bool InMask(const Collider2D& collider, std::uint32_t layerMask) {
    // The range check comes before the shift, which is undefined for a negative count or one of 32
    // and more.
    return collider.layer >= 0 && collider.layer < 32 && (layerMask >> collider.layer & 1u) != 0;
}

std::optional<RaycastHit2D> CastHit(Collider2D& collider, const Shape2D& shape, const Cast2D& cast) {
    const auto sweep = Sweep(shape, cast.origin, cast.unit, cast.radius, cast.distance);
    if (!sweep) return std::nullopt;
    // The circle's centre stops a radius short of the surface: a cast from (0, 0) along (1, 0)
    // with radius 1, distance 4 and normal (-1, 0) touches at (5, 0).
    const Vector2 point =
        sweep->distance == 0 ? cast.origin : cast.origin + cast.unit * sweep->distance - sweep->normal * cast.radius;
    return RaycastHit2D{&collider, point, sweep->normal, sweep->distance};
}

}  // namespace engine::detail
