#pragma once
// Axis-aligned bounds of world shapes, slightly grown so that a shape touching a query is never
// culled by rounding: a bounds test only rules out, the shape test decides.

#include <algorithm>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/physics2d/Shape2D.h"

namespace engine::detail {

struct Bounds2D {
    Vector2 min;
    Vector2 max;

    static Bounds2D Of(const Shape2D& shape);
    static Bounds2D Union(const Bounds2D& a, const Bounds2D& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
    }

    Vector2 Center() const { return (min + max) * 0.5f; }
    Bounds2D Grown(float amount) const { return {min - Vector2{amount, amount}, max + Vector2{amount, amount}}; }
    // Without branches: the broad phase tests many bounds that go either way.
    bool Overlaps(const Bounds2D& other) const {
        return (min.x <= other.max.x) & (other.min.x <= max.x) & (min.y <= other.max.y) & (other.min.y <= max.y);
    }
};

// A ray from the origin along a unit direction, set up for many bounds tests.
class Ray2D {
public:
    Ray2D(Vector2 origin, Vector2 unit);
    // How far along the ray it enters the bounds (0 from inside); none when that is beyond upTo
    // (infinite allowed) or never.
    std::optional<float> Entry(const Bounds2D& bounds, float upTo) const;

private:
    Vector2 origin_;
    Vector2 inverse_;  // 1 / direction, 0 for an axis it does not move along
    bool still_[2];
};

}  // namespace engine::detail
