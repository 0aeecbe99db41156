#pragma once
// Interpolation of the value types a tween can drive.

#include <concepts>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::detail {

// The value types a tween can drive.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color> || std::same_as<T, Quaternion>;

// Value at eased progress t; exactly a at 0 and exactly b at 1, extrapolated outside [0, 1].
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return a + (b - a) * t;
}
template <>
Color TweenLerp(const Color& a, const Color& b, float t);
template <>
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t);

// Start of incremental loop k: the change from start to end applied k times.
template <class T>
T TweenStep(const T& start, const T& end, std::int64_t k) {
    return start + (end - start) * static_cast<float>(k);
}
template <>
Color TweenStep(const Color& start, const Color& end, std::int64_t k);
template <>
Quaternion TweenStep(const Quaternion& start, const Quaternion& end, std::int64_t k);

}  // namespace engine::detail
