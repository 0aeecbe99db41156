/*
 * Turns a base configuration into the look of one weapon type, in place. The catalog's template
 * and the type's shot colour are written first, then a row of factors multiplies the sizes, trail,
 * particles and speed, and last come the absolute settings that factors can't express. The visual
 * style in the configuration picks the template and, for Explode and Missile, the row, so it must
 * be set beforehand. Because factors multiply what is already there, a configuration should pass
 * through once; a second pass would compound them.
 */
#include "projectiles/WeaponProjectileStyleRules.h"

#include <optional>

#include "progression/Weapon.h"
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"

namespace quorbit {
namespace {

// Factors on the configuration; 1 leaves a field alone.
struct StyleFactors {
    // The one factor without a 1 as its initial value, so every row has to give it.
    engine::Vector2 size;
    float trailTime = 1;
    float trailWidth = 1;
    float glowScale = 1;
    float particleRate = 1;
    float burstParticle = 1;
    float smokeSize = 1;
    float sparkSize = 1;
    float sparkSpeed = 1;
    float sparkLifetime = 1;
    float speed = 1;
    // Replaces the arc height instead of multiplying it: empty keeps the configured arc, while 0
    // flattens it.
    std::optional<float> arcHeight;
};

// None only for a type outside the switch, which tells the caller to stop after theme, template
// and colours.
std::optional<StyleFactors> FactorsOf(WeaponType type, ProjectileVisualStyle style) {
    // Only Explode and Missile tell bursts apart; the other types use one row for every style.
    const bool burst = style == ProjectileVisualStyle::Burst;
    // Size, trail time, trail width, glow, particle rate, burst particles, smoke size, spark size, spark speed,
    // spark lifetime, speed and arc height; columns left out are 1, and the arc then stays.
    // clang-format off
    switch (type) {
        // Rows are positional, so a new field in the middle of the struct would shift every later
        // number. This one stops after the eighth, leaving spark speed, spark lifetime and speed
        // at 1 and the arc untouched.
        case WeaponType::Projectile:
            return StyleFactors{{1.28f, 0.92f}, 1.05f, 0.82f, 0.95f, 0.72f, 1,     0.72f, 1.05f};
        case WeaponType::Spread:
            return StyleFactors{{1.02f, 0.78f}, 0.72f, 0.72f, 0.84f, 0.62f, 1,     0.58f, 1.05f, 1.45f, 0.65f};
        case WeaponType::Pierce:
            return StyleFactors{{1.65f, 0.72f}, 1.55f, 0.72f, 1.12f, 0.95f, 1,     0.52f, 0.86f, 1.45f, 0.82f};
        case WeaponType::Explode:
            if (burst)
                return StyleFactors{{1.05f, 1.05f}, 1, 0.92f, 0.88f, 0.78f, 0.9f,  1.15f, 0.95f, 0.9f,  0.88f, 1,     0};
            return StyleFactors{{1.42f, 1.42f}, 1.08f, 1.22f, 1.22f, 1.12f, 1.08f, 1.42f, 0.95f, 0.72f, 1.18f, 0.82f, 0.2f};
        case WeaponType::Missile:
            if (burst)
                return StyleFactors{{0.34f, 0.34f}, 0.78f, 0.62f, 0.34f, 0.85f, 1.15f, 1.25f, 1.25f, 2, 0.9f, 1,     0};
            // As an example, a base speed of 10 becomes 13.2 and the arc height becomes 0.64
            // whatever it was; the burst row above keeps the speed and sets the arc to 0.
            return StyleFactors{{1.55f, 0.55f}, 2,     0.78f, 0.95f, 1.45f, 1,     0.92f, 1.22f, 1.12f, 1.05f, 1.32f, 0.64f};
        case WeaponType::Laser:
            return StyleFactors{{1.45f, 0.48f}, 0.75f, 1.15f, 1.25f, 1,     1,     1,     1.9f,  0.35f, 1.55f};
        case WeaponType::ThreeAttack:
            return StyleFactors{{1.34f, 0.7f},  1.42f, 0.82f, 1.18f, 1.05f, 1,     0.55f, 1.45f, 1.75f, 0.92f, 2.8f};
    }
    // clang-format on
    return std::nullopt;
}

void ApplyFactors(ProjectileConfig& config, const StyleFactors& f) {
    config.Size = engine::Vector2::Scale(config.Size, f.size);
    config.TrailTime *= f.trailTime;
    config.TrailWidth *= f.trailWidth;
    config.GlowScale *= f.glowScale;
    config.ParticleRateScale *= f.particleRate;
    config.BurstParticleScale *= f.burstParticle;
    config.SmokeSizeScale *= f.smokeSize;
    config.SparkSizeScale *= f.sparkSize;
    config.SparkSpeedScale *= f.sparkSpeed;
    config.SparkLifetimeScale *= f.sparkLifetime;
    config.Speed *= f.speed;
    if (f.arcHeight) config.ArcHeight = *f.arcHeight;
}

// Takes the hue from the second colour and the opacity from the first, so tinting keeps the
// configured transparency.
engine::Color WithRgbOf(engine::Color color, engine::Color rgb) { return rgb.WithAlpha(color.a); }

// What a table of factors cannot say.
void ApplyTypeSpecifics(ProjectileConfig& config, WeaponType type, engine::Color shot) {
    const bool burst = config.Style == ProjectileVisualStyle::Burst;
    switch (type) {
        case WeaponType::Explode:
            // Only the flying shot moves to this sorting layer; an Explode burst keeps the layer
            // it came with.
            if (config.Style == ProjectileVisualStyle::Shot)
                config.SortingLayerName = ProjectileConfig::UnderVfxSortingLayer;
            break;
        case WeaponType::Missile:
            // Set for every style, while the fainter core and glow below are for bursts alone.
            config.HomingTurnRateDegrees = 420;
            if (burst) {
                config.CoreColor.a = 0.12f;
                config.GlowColor.a = 0.2f;
            }
            break;
        case WeaponType::Laser:
            // Runs from white 72 percent of the way to the shot colour: a channel at 0 there ends
            // at 0.28, and one at 1 stays 1.
            config.CoreColor = engine::Color::Lerp(engine::Color::White(), shot, 0.72f).WithAlpha(1);
            // Replaces the glow tinted earlier, including the opacity that the tinting had kept.
            config.GlowColor = shot.WithAlpha(0.95f);
            config.SparkColor = shot.WithAlpha(0.95f);
            config.UseSmoke = false;
            break;
        case WeaponType::ThreeAttack:
            config.MinDuration = 0.055f;
            break;
        default:
            break;
    }
}

}  // namespace

// The names match one to one except for ThreeAttack, which uses the Chain theme.
ProjectileVfxTheme WeaponProjectileStyleRules::ThemeOf(WeaponType type) {
    switch (type) {
        case WeaponType::Projectile:
            return ProjectileVfxTheme::Projectile;
        case WeaponType::Spread:
            return ProjectileVfxTheme::Spread;
        case WeaponType::Pierce:
            return ProjectileVfxTheme::Pierce;
        case WeaponType::Explode:
            return ProjectileVfxTheme::Explode;
        case WeaponType::Missile:
            return ProjectileVfxTheme::Missile;
        case WeaponType::Laser:
            return ProjectileVfxTheme::Laser;
        case WeaponType::ThreeAttack:
            return ProjectileVfxTheme::Chain;
    }
    return ProjectileVfxTheme::Default;
}

void WeaponProjectileStyleRules::Apply(ProjectileConfig& config, WeaponType type) {
    using Catalog = WeaponProjectileExternalVfxCatalog;
    const engine::Color shot = Weapon::ShotColor(type);
    config.VfxTheme = ThemeOf(type);
    config.ExternalVfxPath = Catalog::Path(type, config.Style);
    config.ExternalVfxScale = Catalog::Scale(type, config.Style);
    config.ExternalVfxEuler = Catalog::Euler(type, config.Style);
    // Tinted before the type's own settings, which then override the result for Laser colours and
    // Missile burst opacities.
    config.GlowColor = WithRgbOf(config.GlowColor, shot);
    config.SmokeColor = WithRgbOf(config.SmokeColor, shot);
    const std::optional<StyleFactors> factors = FactorsOf(type, config.Style);
    if (!factors) return;
    ApplyFactors(config, *factors);
    ApplyTypeSpecifics(config, type, shot);
}

}  // namespace quorbit
