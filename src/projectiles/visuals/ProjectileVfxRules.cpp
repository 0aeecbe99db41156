/*
 * Turns a projectile's configuration into sprite choices, scales, offsets, rotations and colours
 * for its visual parts. Style is decided first: beams use fixed factors, while other styles mostly
 * read a row of factors chosen by theme. Scales start from the sprite's normalisation, multiply in
 * those factors and end in a vector whose z is 1. Nothing is kept between calls, so the functions
 * can be called in any order.
 */
#include "projectiles/visuals/ProjectileVfxRules.h"

#include <algorithm>
#include <array>

#include "projectiles/visuals/ProjectileVfxMaterials.h"

namespace quorbit::ProjectileVfxRules {
namespace {

using Style = ProjectileVisualStyle;

// The shape factors of one theme. The core factor applies to Shot alone, glow and streak factors
// to all styles but Beam, and streakAlpha to styles other than Beam and Burst. A negative streakX
// puts the streak on the negative x side; tierGrowth lets it grow with the weapon's visual tier.
struct ThemeRow {
    engine::Vector2 core;
    engine::Vector2 glow;
    engine::Vector2 streak;
    bool tierGrowth;
    float streakX;
    float streakAlpha;
};

// Indexed by ProjectileVfxTheme.
constexpr std::array<ThemeRow, 9> Themes{{
    {{1, 1}, {1, 1}, {3.2f, 0.72f}, false, -0.58f, 0.78f},           // Default
    {{1.22f, 0.9f}, {1.05f, 0.82f}, {2.65f, 0.5f}, true, -0.58f, 0.78f},  // Projectile
    {{1.75f, 0.52f}, {1.4f, 0.5f}, {4.4f, 0.42f}, true, -0.78f, 0.9f},    // Pierce
    {{1.02f, 0.82f}, {0.82f, 0.68f}, {1.55f, 0.42f}, true, -0.5f, 0.72f}, // Spread
    {{1.16f, 1.02f}, {1.18f, 1.18f}, {1.9f, 1.05f}, true, -0.58f, 0.62f}, // Explode
    {{1.8f, 0.56f}, {1.55f, 0.62f}, {3.2f, 0.86f}, true, -0.82f, 0.78f},  // Missile
    {{1.6f, 0.24f}, {1.55f, 0.32f}, {3.8f, 0.18f}, true, -0.64f, 0.9f},   // Laser
    {{1, 1}, {1, 1}, {3.2f, 0.72f}, false, -0.58f, 0.78f},           // Lightning
    {{1.05f, 0.46f}, {1.05f, 0.5f}, {2.8f, 0.28f}, true, -0.54f, 0.72f},  // Chain
}};

// Themes outside the table take the default row.
const ThemeRow& RowOf(ProjectileVfxTheme theme) {
    // A negative value becomes a huge index in the unsigned cast, so the one upper check covers
    // both ends. A theme added to the enum without a row gets row 0.
    const auto index = static_cast<std::size_t>(theme);
    return index < Themes.size() ? Themes[index] : Themes[0];
}

engine::Vector2 Times(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Scale(a, b); }

}  // namespace

const engine::SpriteHandle& PartSprite(const ProjectileConfig& config) {
    return config.Style == Style::Beam ? ProjectileVfxMaterials::BeamLine() : ProjectileVfxMaterials::Disc();
}

bool FlipMainSprite(const ProjectileConfig& config) { return config.Style != Style::Beam; }

// A sprite of 2 by 0.5 units gives (0.5, 2), which brings both sides to one unit. The floor of
// 0.001 keeps a zero-sized side from dividing by zero.
engine::Vector2 SpriteNormalizeScale(const engine::Sprite* sprite) {
    if (!sprite) return engine::Vector2::One();
    const engine::Vector2 size = sprite->UnitSize();
    return {1 / std::max(size.x, 0.001f), 1 / std::max(size.y, 0.001f)};
}

engine::Vector3 CoreScale(const ProjectileConfig& config, const engine::Sprite* sprite, bool applyConfigSize) {
    const engine::Vector2 n = SpriteNormalizeScale(sprite);
    engine::Vector2 scale = n;
    if (config.Style == Style::Beam) scale = {n.x, 0.92f * n.y};
    // For a Pierce shot on a 2 by 2 sprite, (0.5, 0.5) times (1.75, 0.52) gives (0.875, 0.26);
    // applying a Size of (2, 1) makes it (1.75, 0.26). Burst matches neither style and keeps the
    // plain normalisation.
    if (config.Style == Style::Shot) scale = Times(n, RowOf(config.VfxTheme).core);
    if (applyConfigSize) scale = Times(scale, config.Size);
    return Scale(scale, 1, 1);
}

engine::Vector3 GlowScale(const ProjectileConfig& config, const engine::Sprite* sprite) {
    const engine::Vector2 n = SpriteNormalizeScale(sprite);
    // A configured value below 1 counts as 1, so it cannot shrink the glow. Missile with 2 gets
    // factors (3.1, 1.24).
    const float g = std::max(config.GlowScale, 1.0f);
    if (config.Style == Style::Beam) return Scale(n, 1.02f * g, 1.05f * g);
    const engine::Vector2 factor = RowOf(config.VfxTheme).glow * g;
    return Scale(n, factor.x, factor.y);
}

engine::Vector3 StreakPosition(const ProjectileConfig& config) {
    if (config.Style == Style::Beam) return engine::Vector3::Zero();
    return {RowOf(config.VfxTheme).streakX, 0, 0};
}

engine::Vector3 StreakScale(const ProjectileConfig& config, const engine::Sprite* sprite) {
    const engine::Vector2 n = SpriteNormalizeScale(sprite);
    if (config.Style == Style::Beam) return Scale(n, 1.04f, 0.95f);
    const ThemeRow& row = RowOf(config.VfxTheme);
    engine::Vector2 factor = row.streak;
    if (row.tierGrowth) {
        // Each tier adds 20 % to the length but just 8 % to the width, so higher tiers look
        // longer. Pierce at tier 2 has (4.4 * 1.4, 0.42 * 1.16) = (6.16, 0.4872); tier 0 changes
        // nothing.
        const auto tier = static_cast<float>(config.WeaponVisualTier);
        factor = Times(factor, {1 + 0.2f * tier, 1 + 0.08f * tier});
    }
    return Scale(n, factor.x, factor.y);
}

float StreakAlpha(const ProjectileConfig& config) {
    if (config.Style == Style::Beam) return 0.82f;
    if (config.Style == Style::Burst) return 0.18f;
    return RowOf(config.VfxTheme).streakAlpha;
}

engine::Color StreakColor(const ProjectileConfig& config) {
    // A channel at 1 in the spark and 0 in the glow ends at 0.55. The mixed alpha is then
    // discarded for the streak's own.
    const engine::Color mixed = engine::Color::Lerp(config.SparkColor, config.GlowColor, 0.45f);
    return mixed.WithAlpha(StreakAlpha(config));
}

engine::Quaternion VisualRotation(const ProjectileConfig& config) {
    return config.Style == Style::Beam ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0, 0, 180);
}

engine::Vector2 ParticleSize(const ProjectileConfig& config) {
    return config.ParticleSize.x > 0 && config.ParticleSize.y > 0 ? config.ParticleSize : config.Size;
}

engine::Color WhitenedCoreColor(const ProjectileConfig& config) {
    // A core channel of 0 becomes 0.28, and an alpha of 0.5 becomes 0.64.
    return engine::Color::Lerp(engine::Color::White(), config.CoreColor, 0.72f);
}

engine::Vector3 ExternalScale(const ProjectileConfig& config) {
    const engine::Vector3 e = config.ExternalVfxScale;
    // Compares the squared length, so lengths under 0.00001 count as zero. A vector such as (1, 0,
    // 0) passes unchanged, zeros included.
    return engine::Vector3::Dot(e, e) < 1e-10f ? engine::Vector3::One() : e;
}

engine::Vector3 Scale(engine::Vector2 base, float x, float y) { return {base.x * x, base.y * y, 1}; }

}  // namespace quorbit::ProjectileVfxRules
