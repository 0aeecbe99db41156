/*
 * Computes muzzle points, extended targets and sideways jitter from the two ends of a shot. Points
 * closer than a thousandth of a unit count as coincident and fall back to the +x direction, which
 * avoids dividing by a length near zero.
 */
#include "projectiles/WeaponShotVisualGeometry.h"

#include <algorithm>

namespace quorbit {
namespace {

constexpr float CoincidentDistance = 0.001f;

bool Jitters(WeaponType type) {
    return type == WeaponType::Projectile || type == WeaponType::Pierce || type == WeaponType::Explode;
}

bool UsesSideMuzzleOffset(WeaponType type) { return type == WeaponType::Projectile; }

}  // namespace

float WeaponShotVisualGeometry::RandomMuzzleLateralOffset(WeaponType type, std::uint32_t& state) {
    if (!Jitters(type)) return 0;
    std::uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    // The low 24 bits fit a float exactly and map to 0 through 1, so the result below spans both
    // ends of the range.
    const float unit = std::min(static_cast<float>(x & 0xFFFFFFu) / 16777215.0f, 1.0f);
    return unit * (2 * RandomMuzzleLateralRange) - RandomMuzzleLateralRange;
}

engine::Vector3 WeaponShotVisualGeometry::ExtendedTarget(engine::Vector3 from, engine::Vector3 to, float minDistance) {
    const engine::Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    if (distance <= CoincidentDistance) return to + engine::Vector3{1, 0, 0} * minDistance;
    // With a minimum of 5.2, a target 2 away moves out to 5.2, while one 7 away stays where it is.
    return from + delta / distance * std::max(distance, minDistance);
}

engine::Vector3 WeaponShotVisualGeometry::Muzzle(engine::Vector3 from, engine::Vector3 to, WeaponType type,
                                                 float durationOffset) {
    const engine::Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    const engine::Vector3 direction = distance > CoincidentDistance ? delta / distance : engine::Vector3{1, 0, 0};
    const float forward = type == WeaponType::Laser ? LaserMuzzleForwardOffset : MuzzleForwardOffset;
    const float side = UsesSideMuzzleOffset(type) ? MuzzleSideOffset : 0.0f;
    const float sign = durationOffset < 0 ? -1.0f : 1.0f;
    // The direction turned a quarter left in the xy plane. A Projectile fired from the origin
    // along +x starts at (0.48, 0.12), or at (0.48, -0.12) with a negative duration offset.
    return from + direction * forward + engine::Vector3{-direction.y, direction.x, 0} * (sign * side);
}

}  // namespace quorbit
