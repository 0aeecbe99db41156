#pragma once
// Axis-aligned bounds of world shapes, slightly grown so that a shape touching a query is never
// culled by rounding: a bounds test only rules out, the shape test decides.

#include "engine/math/Vector.h"
#include "engine/physics2d/Shape2D.h"

namespace engine::detail {

struct Bounds2D {
    Vector2 min;
    Vector2 max;

    static Bounds2D Of(const Shape2D& shape);
    static Bounds2D Union(const Bounds2D& a, const Bounds2D& b);

    Vector2 Center() const { return (min + max) * 0.5f; }
    Bounds2D Grown(float amount) const;
    bool Overlaps(const Bounds2D& other) const;
    // Whether the segment from the origin along the unit direction for the distance (infinite
    // allowed) meets these bounds.
    bool Crossed(Vector2 origin, Vector2 unit, float distance) const;
};

}  // namespace engine::detail
