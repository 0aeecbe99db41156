#pragma once
// Where a shot visibly starts: the muzzle in front of (for Projectile also beside) the shooter, a small
// random sideways jitter between shots, and the extension of short shots to a visible length. Pure
// functions; the random state belongs to the caller. World units.

#include <algorithm>
#include <cstdint>

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace quorbit {

class WeaponShotVisualGeometry {
public:
    WeaponShotVisualGeometry() = delete;

    // Shortest visible shot length.
    static constexpr float MinShotVisualDistance = 5.2f;
    // Visual origin on the shooter's body node, local.
    static constexpr engine::Vector3 ActorOriginLocalOffset{0, 0.08f, 0};
    static constexpr float MuzzleForwardOffset = 0.48f;
    static constexpr float LaserMuzzleForwardOffset = 0.08f;
    // Projectile only.
    static constexpr float MuzzleSideOffset = 0.12f;
    // Half-width of the jitter.
    static constexpr float RandomMuzzleLateralRange = 0.08f;

    // A jitter in [-0.08, 0.08] for Projectile, Pierce and Explode, advancing the xorshift32 state (a zero
    // state stays zero); 0 for every other type, leaving the state alone.
    static float RandomMuzzleLateralOffset(WeaponType type, std::uint32_t& state);
    // The point in the direction of to at least minDistance from from; +x from to when the two coincide.
    static engine::Vector3 ExtendedTarget(engine::Vector3 from, engine::Vector3 to, float minDistance);
    // The muzzle ahead of from towards to; a Projectile's sits to the left of the direction, or to the
    // right for a shot with a negative duration offset.
    static engine::Vector3 Muzzle(engine::Vector3 from, engine::Vector3 to, WeaponType type, float durationOffset);
    // Sideways step between neighbouring spread pellets aimed at a point this far away.
    static constexpr float SpreadPelletSpacing(float distance) { return std::clamp(distance * 0.18f, 0.22f, 0.72f); }
};

}  // namespace quorbit
