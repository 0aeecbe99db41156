#pragma once
// The game's own effect shaders, by name; the app registers them at start beside the platform's.

#include <string_view>

namespace quorbit::ProjectileVfxShaders {

// Sprites with an optional glow intensity.
inline constexpr std::string_view WeaponSprite = "Quorbit/VFX/WeaponSprite";
inline constexpr std::string_view ParticleUnlit = "Quorbit/VFX/ParticleUnlit";
// Draws the spread ribbons' vertex colours, u along a ribbon by age and v across it.
inline constexpr std::string_view ProjectileRibbon = "Quorbit/VFX/ProjectileRibbon";

// Registers the three shaders with the properties they declare.
void Register();

}  // namespace quorbit::ProjectileVfxShaders
