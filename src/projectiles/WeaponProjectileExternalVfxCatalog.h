#pragma once
// The authored effect templates of every weapon type (its shot, its impact burst and its muzzle flash),
// their display scales, the emission time of an impact and the sizing of blast impacts to their radius.
// A type value outside the weapon types has no template.

#include <string>

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"
#include "presentation/ProjectileVisualStyle.h"

namespace quorbit {

struct ProjectileConfig;

class WeaponProjectileExternalVfxCatalog {
public:
    WeaponProjectileExternalVfxCatalog() = delete;

    static constexpr const char* P1Root = "Prefabs/VFX/SpaceShooter/P1/Projectiles/";
    static constexpr const char* P2Root = "Prefabs/VFX/SpaceShooter/P2/Projectile/";

    // Template resource paths, kept for the process; empty for none.
    static const std::string& ShotPath(WeaponType type);
    static const std::string& BurstPath(WeaponType type);
    static const std::string& MuzzlePath(WeaponType type);
    // Empty for beams, the burst path for bursts, the shot path for shots.
    static const std::string& Path(WeaponType type, ProjectileVisualStyle style);

    // Display scale of the template: the impact's for bursts, else the shot's.
    static engine::Vector3 Scale(WeaponType type, ProjectileVisualStyle style);
    static float BurstScale(WeaponType type);
    // Degrees; zero for every type and style.
    static engine::Vector3 Euler(WeaponType type, ProjectileVisualStyle style);
    // Seconds an impact emits.
    static float BurstEmissionDuration(WeaponType type);

    // The effect tuning's answer when it has an entry for the type, else whether the type has a shot path.
    static bool UsesShotVfx(WeaponType type);
    static bool HasMuzzleVfx(WeaponType type);

    // Uniform scale of a blast impact covering the radius (world units), at least 0.02.
    static float RadiusImpactScale(WeaponType type, float radius);
    // Sizes an Explode or Missile impact that has a template to the blast radius; leaves anything else.
    static void ApplyBurstRadiusScale(ProjectileConfig& config, WeaponType type, float radius);
};

}  // namespace quorbit
