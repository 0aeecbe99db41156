#pragma once
// The game's own effect shaders: found by name once registered, else loaded from their shader assets.

#include <string_view>

namespace quorbit::ProjectileVfxShaders {

// Sprites with an optional glow intensity.
inline constexpr std::string_view WeaponSprite = "Quorbit/VFX/WeaponSprite";
inline constexpr std::string_view WeaponSpriteAsset = "Shaders/VFX/QB_WeaponSpriteVfx";
inline constexpr std::string_view ParticleUnlit = "Quorbit/VFX/ParticleUnlit";
// Draws the spread ribbons' vertex colours, u along a ribbon by age and v across it.
inline constexpr std::string_view ProjectileRibbon = "Quorbit/VFX/ProjectileRibbon";
inline constexpr std::string_view ProjectileRibbonAsset = "Shaders/VFX/QB_ProjectileRibbon";

}  // namespace quorbit::ProjectileVfxShaders
