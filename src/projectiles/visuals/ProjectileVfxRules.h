#pragma once
// How the standard parts of a projectile visual are shaped from its configuration: pure functions of the
// configuration and the part sprite. Every part scale starts by bringing the sprite to one world unit.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "projectiles/ProjectileConfig.h"

namespace quorbit::ProjectileVfxRules {

// The beam line for beams, else the disc.
const engine::SpriteHandle& PartSprite(const ProjectileConfig& config);
// Every style but Beam is mirrored.
bool FlipMainSprite(const ProjectileConfig& config);
// (1 / width, 1 / height) in world units, each at most 1000; (1, 1) without a sprite.
engine::Vector2 SpriteNormalizeScale(const engine::Sprite* sprite);
// With applyConfigSize the result is also multiplied by Size.
engine::Vector3 CoreScale(const ProjectileConfig& config, const engine::Sprite* sprite, bool applyConfigSize);
engine::Vector3 GlowScale(const ProjectileConfig& config, const engine::Sprite* sprite);
// The streak trails behind the core.
engine::Vector3 StreakPosition(const ProjectileConfig& config);
engine::Vector3 StreakScale(const ProjectileConfig& config, const engine::Sprite* sprite);
float StreakAlpha(const ProjectileConfig& config);
// The spark colour moved 45 % of the way to the glow colour, with the streak alpha.
engine::Color StreakColor(const ProjectileConfig& config);
// Glow and streak: none for beams, else turned half a circle about the view axis.
engine::Quaternion VisualRotation(const ProjectileConfig& config);
// ParticleSize when both components are positive, else Size.
engine::Vector2 ParticleSize(const ProjectileConfig& config);
// Each channel moved 72 % of the way from white, alpha included: the spread pellet's streak.
engine::Color WhitenedCoreColor(const ProjectileConfig& config);
// ExternalVfxScale, or one on every axis for the zero vector: the scale of what comes from an effect template.
engine::Vector3 ExternalScale(const ProjectileConfig& config);
// (base.x * x, base.y * y, 1).
engine::Vector3 Scale(engine::Vector2 base, float x, float y);

}  // namespace quorbit::ProjectileVfxRules
