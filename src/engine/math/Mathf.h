#pragma once
// Scalar helpers in single precision, and the smoothing of points.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vector.h"

namespace engine::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Hermite smoothing of t clamped to [0, 1]: t² (3 − 2t), flat at both ends.
constexpr float SmoothStep01(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Within a millionth of the larger magnitude, or within eight of the smallest positive float near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
}
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::fabs(target - current) <= maxDelta ? target : current + std::copysign(maxDelta, target - current);
}

// The signed difference from one angle to another in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

// Critically damped smoothing towards target; velocity is kept by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// SmoothDamp of an angle in degrees toward target the short way round.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}
// The same on each axis, except that the point stops on target once it would pass it as a whole.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

}  // namespace engine::Mathf
