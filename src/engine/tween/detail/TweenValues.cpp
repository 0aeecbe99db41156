/*
 * Specialises interpolation and loop stepping for colours, which go component by component, and
 * for rotations, which follow an arc.
 */
#include "engine/tween/detail/TweenValues.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {

template <>
Color TweenLerp(const Color& a, const Color& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <>
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return Quaternion::SlerpUnclamped(a, b, t);
}

template <>
Color TweenStep(const Color& start, const Color& end, std::int64_t k) {
    const float f = static_cast<float>(k);
    return {start.r + (end.r - start.r) * f, start.g + (end.g - start.g) * f, start.b + (end.b - start.b) * f,
            start.a + (end.a - start.a) * f};
}

template <>
Quaternion TweenStep(const Quaternion& start, const Quaternion& end, std::int64_t k) {
    if (k == 0) return start;
    // The turn that takes start to end when multiplied on the left, the same side it is applied on
    // below.
    Quaternion delta = (end * Quaternion::Inverse(start)).Normalized();
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};  // the short way round
    // Rounding can leave w just above 1, where acos gives NaN.
    const float half = std::acos(std::min(delta.w, 1.0f));
    const float s = std::sin(half);
    // With almost no turn, the axis would come from dividing by nearly zero.
    if (s < 1e-6f) return start;
    const Vector3 axis{delta.x / s, delta.y / s, delta.z / s};
    // A delta of 90 degrees with k = 3 gives 270.
    const float degrees = 2 * half * Mathf::kRad2Deg * static_cast<float>(k);
    return (Quaternion::AngleAxis(degrees, axis) * start).Normalized();
}

}  // namespace engine::detail
