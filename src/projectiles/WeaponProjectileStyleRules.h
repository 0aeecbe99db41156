#pragma once
// The per-type look of a projectile before grade and tuning adjust it: its effect theme, colours,
// template and multipliers on its sizes, trail, particles, speed and arc.

#include "core/data/WeaponType.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit {

class WeaponProjectileStyleRules {
public:
    WeaponProjectileStyleRules() = delete;

    // Default for a value outside the weapon types.
    static ProjectileVfxTheme ThemeOf(WeaponType type);
    // Restyles the configuration for the type, keeping its visual style; a value outside the weapon types
    // gets the theme, template and colours only.
    static void Apply(ProjectileConfig& config, WeaponType type);
};

}  // namespace quorbit
