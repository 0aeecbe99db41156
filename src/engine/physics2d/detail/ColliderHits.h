#pragma once
// One collider's shape against a query: the test every scan shares, whichever colliders it visits.

#include <cstdint>
#include <optional>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine::detail {

// A ray (radius 0) or circle cast with a unit direction and a distance of at least 0.
struct Cast2D {
    Vector2 origin;
    Vector2 unit;
    float radius = 0;
    float distance = 0;
    std::uint32_t layerMask = 0;

    // None for a zero direction; a negative radius or distance counts as 0.
    static std::optional<Cast2D> Make(Vector2 origin, float radius, Vector2 direction, float distance,
                                      std::uint32_t layerMask);
};

// Whether the mask sees the collider's layer; cheaper than computing or sweeping a shape.
bool InMask(const Collider2D& collider, std::uint32_t layerMask);
// Where the cast touches the collider's shape, whatever its layer.
std::optional<RaycastHit2D> CastHit(Collider2D& collider, const Shape2D& shape, const Cast2D& cast);

}  // namespace engine::detail
