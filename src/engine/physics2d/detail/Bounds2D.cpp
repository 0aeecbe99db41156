/*
 * Computes slightly enlarged axis-aligned bounds for circles and boxes, and finds where a ray
 * enters such bounds. The ray prepares its inverse direction once, so each bounds test needs only
 * multiplications and comparisons.
 */
#include "engine/physics2d/detail/Bounds2D.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Well above float rounding at the bounds' own magnitude.
constexpr float kRelativeSlack = 1e-5f;

Bounds2D Around(Vector2 center, Vector2 half) {
    // The slack grows with the largest coordinate, as float rounding does: about 0.01 at 1000, and
    // never under 1e-5 thanks to the floor of 1.
    const float magnitude = std::max({std::fabs(center.x), std::fabs(center.y), half.x, half.y, 1.0f});
    const float slack = magnitude * kRelativeSlack;
    return {center - half - Vector2{slack, slack}, center + half + Vector2{slack, slack}};
}

struct ShapeBounds {
    Bounds2D operator()(const Circle2D& circle) const { return Around(circle.center, {circle.radius, circle.radius}); }
    Bounds2D operator()(const Box2D& box) const {
        const Vector2 axisY = box.AxisY();
        // Each half size adds its reach along x and y: half sizes (2, 1) turned by 90 degrees give
        // (1, 2).
        const Vector2 half{std::fabs(box.axisX.x) * box.halfSize.x + std::fabs(axisY.x) * box.halfSize.y,
                           std::fabs(box.axisX.y) * box.halfSize.x + std::fabs(axisY.y) * box.halfSize.y};
        return Around(box.center, half);
    }
};

}  // namespace

Bounds2D Bounds2D::Of(const Shape2D& shape) { return std::visit(ShapeBounds{}, shape); }

Ray2D::Ray2D(Vector2 origin, Vector2 unit)
    : origin_(origin),
      inverse_{unit.x == 0 ? 0 : 1 / unit.x, unit.y == 0 ? 0 : 1 / unit.y},
      still_{unit.x == 0, unit.y == 0} {}

std::optional<float> Ray2D::Entry(const Bounds2D& bounds, float upTo) const {
    // Slabs: the part of [0, upTo] inside each axis' interval.
    float enter = 0;
    float exit = upTo;
    const float o[2] = {origin_.x, origin_.y}, inverse[2] = {inverse_.x, inverse_.y};
    const float lo[2] = {bounds.min.x, bounds.min.y}, hi[2] = {bounds.max.x, bounds.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // The inverse is 0 on such an axis and would cut the exit to 0, so it is only checked that
        // the origin lies within the interval.
        if (still_[axis]) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        const float t0 = (lo[axis] - o[axis]) * inverse[axis];
        const float t1 = (hi[axis] - o[axis]) * inverse[axis];
        // Moving in the negative direction swaps t0 and t1, hence the min and max. Bounds from 2
        // to 5 ahead give enter 2 and exit 5; with upTo 1 the exit stays 1 and the ray misses.
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
    }
    if (enter > exit) return std::nullopt;
    return enter;
}

}  // namespace engine::detail
