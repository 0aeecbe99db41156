#pragma once
// Queries over the 2D colliders that are enabled on active objects. A layer mask has bit n set to
// see colliders on layer n. Touching counts as overlapping. Lists of overlaps are in the order the
// colliders were enabled; cast hits are ordered by distance, ties in that order.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider containing the point; nullptr when none.
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);
    // The first collider overlapping the circle (world centre and radius); nullptr when none.
    static Collider2D* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     std::uint32_t layerMask = kAllLayers);
    // The first collider overlapping the box (world centre, full size, turn in degrees); nullptr when none.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask = kAllLayers);

    // The nearest hit of the ray within the distance (world units); none for no hit or a zero direction.
    // A ray starting inside a collider hits it at distance 0.
    static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                               std::uint32_t layerMask = kAllLayers);
    // Every hit of the ray within the distance, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                std::uint32_t layerMask = kAllLayers);
    // The nearest collider that a circle of the radius touches when moved along the direction.
    static std::optional<RaycastHit2D> CircleCast(Vector2 origin, float radius, Vector2 direction,
                                                  float distance = kInfinity, std::uint32_t layerMask = kAllLayers);
};

}  // namespace engine
