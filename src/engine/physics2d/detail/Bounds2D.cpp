#include "engine/physics2d/detail/Bounds2D.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Well above float rounding at the bounds' own magnitude.
constexpr float kRelativeSlack = 1e-5f;

Bounds2D Around(Vector2 center, Vector2 half) {
    const float magnitude = std::max({std::fabs(center.x), std::fabs(center.y), half.x, half.y, 1.0f});
    const float slack = magnitude * kRelativeSlack;
    return {center - half - Vector2{slack, slack}, center + half + Vector2{slack, slack}};
}

struct ShapeBounds {
    Bounds2D operator()(const Circle2D& circle) const { return Around(circle.center, {circle.radius, circle.radius}); }
    Bounds2D operator()(const Box2D& box) const {
        const Vector2 axisY = box.AxisY();
        const Vector2 half{std::fabs(box.axisX.x) * box.halfSize.x + std::fabs(axisY.x) * box.halfSize.y,
                           std::fabs(box.axisX.y) * box.halfSize.x + std::fabs(axisY.y) * box.halfSize.y};
        return Around(box.center, half);
    }
};

}  // namespace

Bounds2D Bounds2D::Of(const Shape2D& shape) { return std::visit(ShapeBounds{}, shape); }

Bounds2D Bounds2D::Union(const Bounds2D& a, const Bounds2D& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

Bounds2D Bounds2D::Grown(float amount) const { return {min - Vector2{amount, amount}, max + Vector2{amount, amount}}; }

bool Bounds2D::Overlaps(const Bounds2D& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
}

bool Bounds2D::Crossed(Vector2 origin, Vector2 unit, float distance) const {
    // Slabs: the part of [0, distance] inside each axis' interval.
    float enter = 0;
    float exit = distance;
    const float o[2] = {origin.x, origin.y}, d[2] = {unit.x, unit.y};
    const float lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        const float t0 = (lo[axis] - o[axis]) / d[axis];
        const float t1 = (hi[axis] - o[axis]) / d[axis];
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
    }
    return enter <= exit;
}

}  // namespace engine::detail
