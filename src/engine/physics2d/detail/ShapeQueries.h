#pragma once
// Overlap and sweep tests between the 2D shapes. Touching counts as overlapping.

#include <optional>

#include "engine/physics2d/Shape2D.h"

namespace engine::detail {

bool Overlaps(const Shape2D& a, const Shape2D& b);
// The same against a shape of a known kind, as a query's many tests are.
bool Overlaps(const Shape2D& a, const Circle2D& b);
bool Overlaps(const Shape2D& a, const Box2D& b);

struct SweepHit {
    float distance = 0;
    Vector2 normal;  // the shape's surface normal at the contact, unit length
};

// A circle of the radius (0 for a ray) moved from the origin along the unit direction for up to
// maxDistance: where it first touches the shape. A start that already overlaps hits at distance 0
// with the normal against the direction.
std::optional<SweepHit> Sweep(const Shape2D& shape, Vector2 origin, Vector2 direction, float radius, float maxDistance);

}  // namespace engine::detail
