/*
 * Computes flight times, directions and points purely from the arguments, so progress and heading
 * have to be kept by the caller and passed in again. The arc of a straight flight and the launch
 * direction of a homing one share the same left-hand side and arc height, so both set off at the
 * same angle. Points that nearly coincide get a fixed upward direction, since no side or heading
 * can be derived from them.
 */
#include "projectiles/ProjectileFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {
namespace {

// Viewport edges a lost shot flies past before it is out of sight.
constexpr float kViewportBeyondHigh = 1.08f;
constexpr float kViewportBeyondLow = -0.08f;
constexpr float kNoCameraReach = 5.2f;

// Direction lengths until the viewport coordinate leaves past its edge; infinity when it barely moves.
float LengthsToEdge(float start, float change) {
    // Infinity loses the std::min in OffScreenPoint, so the other axis decides; it also avoids
    // dividing by almost zero.
    if (std::fabs(change) <= 0.0001f) return std::numeric_limits<float>::infinity();
    // From 0.5 with a change of 0.1 per length this is (1.08 - 0.5) / 0.1 = 5.8 lengths. It turns
    // negative when the start is already past the edge it moves towards.
    return ((change > 0 ? kViewportBeyondHigh : kViewportBeyondLow) - start) / change;
}

}  // namespace

float ProjectileFlight::FlightTime(float distance, float speed, float duration, float minDuration) {
    // Distance 6 at speed 4 with duration 0.5 takes 1.5 s; distance 20 would take 5 s and is cut
    // to 3 below.
    const float time = std::max(speed > 0 ? distance / speed : duration, duration);
    const float lower = std::max(0.01f, minDuration);
    return std::max(lower, std::min(time, ProjectileConfig::MaxDuration));
}

engine::Vector3 ProjectileFlight::ArcOffset(engine::Vector3 from, engine::Vector3 to, float arcHeight, float t) {
    if (std::fabs(arcHeight) <= 0.001f) return engine::Vector3::Zero();
    const engine::Vector3 line = to - from;
    const engine::Vector3 side =
        line.SqrMagnitude() > 0.0001f ? engine::Vector3{-line.y, line.x, 0}.Normalized() : engine::Vector3::Up();
    // The sine is zero at t = 0 and t = 1, so the arc leaves and rejoins the straight line
    // exactly, with its peak at t = 0.5. A negative height bends to the right.
    return side * (arcHeight * std::sin(engine::Mathf::kPi * t));
}

engine::Vector3 ProjectileFlight::InitialHomingDirection(engine::Vector3 from, engine::Vector3 to, float arcHeight) {
    const engine::Vector3 line = to - from;
    if (line.SqrMagnitude() <= 0.0001f) return engine::Vector3::Up();
    engine::Vector3 side{-line.y, line.x, 0};
    if (line.XY().SqrMagnitude() > 0.0001f) side = side.Normalized();
    // arcHeight × π is the slope of ArcOffset's sine at t = 0, so this is the arc's starting
    // tangent. A line of (4, 0) with height 1 gives (4, 3.14), about 38 degrees to the left.
    const engine::Vector3 bent = line + side * (arcHeight * engine::Mathf::kPi);
    return bent.SqrMagnitude() > 0.0001f ? bent.Normalized() : line.Normalized();
}

engine::Vector3 ProjectileFlight::TurnTowards(engine::Vector3 heading, engine::Vector3 desired, float maxRadians) {
    const engine::Vector3 current = heading.Normalized();
    const engine::Vector3 target = desired.Normalized();
    if (current == engine::Vector3::Zero()) return current;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float angle = std::acos(engine::Mathf::Clamp(engine::Vector3::Dot(current, target), -1, 1));
    // Returning the target itself ends the turn exactly, without overshooting.
    if (angle <= maxRadians) return target;
    engine::Vector3 axis = engine::Vector3::Cross(current, target);
    if (axis.SqrMagnitude() < 1e-12f) axis = engine::Vector3::Forward();  // opposite: turn in the play plane
    return (engine::Quaternion::AngleAxis(maxRadians * engine::Mathf::kRad2Deg, axis) * current).Normalized();
}

engine::Quaternion ProjectileFlight::Facing(engine::Vector3 direction) {
    return engine::Quaternion::Euler(0, 0, std::atan2(direction.y, direction.x) * engine::Mathf::kRad2Deg);
}

engine::Vector3 ProjectileFlight::OffScreenPoint(const engine::Camera* camera, engine::Vector3 origin,
                                                 engine::Vector3 direction) {
    if (camera) {
        const engine::Vector3 start = camera->WorldToViewportPoint(origin);
        const engine::Vector3 change = camera->WorldToViewportPoint(origin + direction) - start;
        // The smaller count belongs to the edge crossed first.
        const float lengths = std::min(LengthsToEdge(start.x, change.x), LengthsToEdge(start.y, change.y));
        if (lengths > 0 && std::isfinite(lengths))
            return camera->ViewportToWorldPoint(
                {start.x + change.x * lengths, start.y + change.y * lengths, start.z});
    }
    return origin + direction * kNoCameraReach;
}

}  // namespace quorbit
