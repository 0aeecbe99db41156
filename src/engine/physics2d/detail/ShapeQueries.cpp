/*
 * Tests circles and boxes for overlap and sweeps a circle along a direction against either shape.
 * Overlap tests dispatch on the shape types to a squared distance check or a separating axis test,
 * and touching counts as overlapping. A sweep is reduced to a ray by growing the target by the
 * swept radius, and box work happens in the box's own frame, where the sides are axis-aligned.
 * Sweep settles a starting overlap first, because the ray helpers take the origin to be outside.
 */
#include "engine/physics2d/detail/ShapeQueries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine::detail {
namespace {

// A world point in the box's own frame.
Vector2 ToLocal(const Box2D& box, Vector2 point) {
    const Vector2 d = point - box.center;
    return {Vector2::Dot(d, box.axisX), Vector2::Dot(d, box.AxisY())};
}

Vector2 ToWorldDirection(const Box2D& box, Vector2 local) { return box.axisX * local.x + box.AxisY() * local.y; }

Vector2 ClampToBox(Vector2 local, Vector2 half) {
    return {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y)};
}

bool CircleBox(const Circle2D& circle, const Box2D& box) {
    const Vector2 local = ToLocal(box, circle.center);
    // Clamping gives the box's nearest point to the centre: with half size (2, 1) and a local
    // centre (3, 2) it is (2, 1), at squared distance 2, so a radius of 1.5 (2.25 squared)
    // overlaps.
    return (local - ClampToBox(local, box.halfSize)).SqrMagnitude() <= circle.radius * circle.radius;
}

// Half the box's extent along the unit axis.
float Projection(const Box2D& box, Vector2 axis) {
    return box.halfSize.x * std::fabs(Vector2::Dot(box.axisX, axis)) +
           box.halfSize.y * std::fabs(Vector2::Dot(box.AxisY(), axis));
}

// Separating axes: the two boxes' own axes.
bool BoxBox(const Box2D& a, const Box2D& b) {
    const Vector2 d = b.center - a.center;
    // A rectangle's opposite sides are parallel, so two axes per box cover all face directions; a
    // gap along one of them proves the boxes apart.
    const std::array<Vector2, 4> axes{a.axisX, a.AxisY(), b.axisX, b.AxisY()};
    return std::all_of(axes.begin(), axes.end(), [&](Vector2 axis) {
        return std::fabs(Vector2::Dot(d, axis)) <= Projection(a, axis) + Projection(b, axis);
    });
}

struct Overlap {
    bool operator()(const Circle2D& a, const Circle2D& b) const {
        const float reach = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= reach * reach;
    }
    bool operator()(const Circle2D& a, const Box2D& b) const { return CircleBox(a, b); }
    bool operator()(const Box2D& a, const Circle2D& b) const { return CircleBox(b, a); }
    bool operator()(const Box2D& a, const Box2D& b) const { return BoxBox(a, b); }
};

// Ray against a circle, the origin outside it: the entry distance.
std::optional<float> RayCircle(Vector2 origin, Vector2 direction, Vector2 center, float radius) {
    const Vector2 m = origin - center;
    const float b = Vector2::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    // With a unit direction the hit solves t * t + 2 * b * t + c = 0. From (-5, 0) along (1, 0) to
    // a radius of 2 at the origin, b is -5, c is 21 and the discriminant 4, so the entry is 5 - 2
    // = 3.
    const float discriminant = b * b - c;
    // A positive b means the ray is heading away from the centre.
    if (b > 0 || discriminant < 0) return std::nullopt;
    return -b - std::sqrt(discriminant);
}

// Ray against an axis-aligned box, the origin outside it: the entry distance and face normal.
std::optional<SweepHit> RayAabb(Vector2 origin, Vector2 direction, Vector2 half) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector2 normal;
    const std::array<float, 2> o{origin.x, origin.y}, d{direction.x, direction.y}, h{half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of sides never crosses them, so it either misses outright or
        // is left to the other axis; this also avoids dividing by 0.
        if (d[axis] == 0) {
            if (std::fabs(o[axis]) > h[axis]) return std::nullopt;
            continue;
        }
        const float t0 = (-h[axis] - o[axis]) / d[axis];
        const float t1 = (h[axis] - o[axis]) / d[axis];
        const float near = std::min(t0, t1);
        // The ray is inside the box only once it is within both pairs of sides, so the latest
        // entry counts, and its face gives the normal, pointing against the ray.
        if (near > enter) {
            enter = near;
            normal = axis == 0 ? Vector2{d[axis] > 0 ? -1.0f : 1.0f, 0} : Vector2{0, d[axis] > 0 ? -1.0f : 1.0f};
        }
        exit = std::min(exit, std::max(t0, t1));
    }
    // Leaving one pair of sides before entering the other is a miss, and a negative entry lies
    // behind the origin.
    if (enter > exit || enter < 0) return std::nullopt;
    return SweepHit{enter, normal};
}

std::optional<SweepHit> Closer(std::optional<SweepHit> a, std::optional<SweepHit> b) {
    if (!a) return b;
    if (!b) return a;
    return b->distance < a->distance ? b : a;
}

std::optional<SweepHit> SweepCircle(const Circle2D& circle, Vector2 origin, Vector2 direction, float radius) {
    const float reach = circle.radius + radius;
    const auto t = RayCircle(origin, direction, circle.center, reach);
    if (!t) return std::nullopt;
    // The hit centre is exactly reach away from the circle's centre, so dividing by reach gives a
    // unit normal.
    return SweepHit{*t, (origin + direction * *t - circle.center) / reach};
}

// The swept circle's centre against the box grown by the radius with rounded corners.
std::optional<SweepHit> SweepBox(const Box2D& box, Vector2 origin, Vector2 direction, float radius) {
    const Vector2 o = ToLocal(box, origin);
    const Vector2 d{Vector2::Dot(direction, box.axisX), Vector2::Dot(direction, box.AxisY())};
    const Vector2 h = box.halfSize;
    // The rounded box is the union of two rectangles, each grown along one axis, and a disc at
    // each corner; the earliest entry into any of them is the entry into the whole.
    std::optional<SweepHit> hit = RayAabb(o, d, {h.x + radius, h.y});
    hit = Closer(hit, RayAabb(o, d, {h.x, h.y + radius}));
    // Without a radius the corners add nothing, and their normal would divide by 0.
    if (radius > 0) {
        for (const Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{-h.x, h.y}, Vector2{h.x, h.y}}) {
            if (const auto t = RayCircle(o, d, corner, radius))
                hit = Closer(hit, SweepHit{*t, (o + d * *t - corner) / radius});
        }
    }
    // Only the normal needs turning back to world space; the distance is the same in both frames.
    if (hit) hit->normal = ToWorldDirection(box, hit->normal);
    return hit;
}

}  // namespace

bool Overlaps(const Shape2D& a, const Shape2D& b) { return std::visit(Overlap{}, a, b); }

bool Overlaps(const Shape2D& a, const Circle2D& b) {
    return std::visit([&](const auto& shape) { return Overlap{}(shape, b); }, a);
}

bool Overlaps(const Shape2D& a, const Box2D& b) {
    return std::visit([&](const auto& shape) { return Overlap{}(shape, b); }, a);
}

std::optional<SweepHit> Sweep(const Shape2D& shape, Vector2 origin, Vector2 direction, float radius,
                              float maxDistance) {
    // An initial overlap has no entry face, so it reports distance 0 and a normal straight back
    // along the direction.
    if (Overlaps(shape, Circle2D{origin, radius})) return SweepHit{0, -direction};
    const auto hit = std::visit(
        [&](const auto& s) {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Circle2D>)
                return SweepCircle(s, origin, direction, radius);
            else
                return SweepBox(s, origin, direction, radius);
        },
        shape);
    // The helpers treat the ray as endless, so the range is applied here; a touch at exactly
    // maxDistance still counts.
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return hit;
}

}  // namespace engine::detail
