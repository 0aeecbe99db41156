// The grade's growth of a projectile's look and the global visual scales.

#include "projectiles/ProjectileConfig.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"
#include "progression/Weapon.h"

namespace quorbit {
namespace {

// Kept as a float so that a grade divided by it gives a fraction from 0 to 1.
constexpr float MaxGradeValue = static_cast<float>(Weapon::MaxGrade);

struct TierFactors {
    float size;
    float trailWidth, glowScale, particleRate, burstParticle;
};

// Row for tier N sits at index N - 1. Rows are alternatives, not steps to be multiplied together:
// tier 3 applies 1.22 to the size, not 1.06 × 1.13 × 1.22.
constexpr TierFactors Tiers[] = {
    {1.06f, 1.12f, 1.06f, 1.12f, 1.12f},
    {1.13f, 1.28f, 1.14f, 1.34f, 1.34f},
    {1.22f, 1.48f, 1.26f, 1.62f, 1.62f},
};

void ScaleSize(ProjectileConfig& config, float factor) { config.Size = config.Size * factor; }

// Here s is the grade's fraction of the highest grade. A burst's size limit widens with it, from
// 1.05 per axis at s = 0 to 1.95 at s = 1, while shots and beams keep their size unbounded.
void ApplyCaps(ProjectileConfig& config, float s) {
    if (config.Style == ProjectileVisualStyle::Burst) {
        const float maxAxis = 1.05f + 0.9f * s;
        config.TrailWidth = std::min(config.TrailWidth, 0.42f);
        config.GlowScale = std::min(config.GlowScale, 2.45f);
        config.BurstParticleScale = std::min(config.BurstParticleScale, 0.95f + 0.8f * s);
        config.LingerTime = std::min(config.LingerTime, 0.55f);
        config.Size = {std::min(config.Size.x, maxAxis), std::min(config.Size.y, maxAxis)};
        return;
    }
    config.TrailWidth = std::min(config.TrailWidth, 0.46f);
    config.GlowScale = std::min(config.GlowScale, 4.25f);
}

}  // namespace

int ProjectileConfig::VisualTierOf(quorbit::WeaponGrade grade) {
    if (grade >= WeaponGrade::X) return 3;
    if (grade >= WeaponGrade::S) return 2;
    if (grade >= WeaponGrade::B) return 1;
    return 0;
}

// Works on the values already in the record, so a second call compounds the growth. Factors leave
// a zero field at zero, but trail time, glow and linger are added to and grow even from zero.
void ProjectileConfig::ApplyGrade(ProjectileConfig& config, quorbit::WeaponGrade grade) {
    config.WeaponGrade = grade;
    config.WeaponVisualTier = VisualTierOf(grade);
    // The clamp bounds the linear growth only; the visual tier above is taken from the grade as
    // passed.
    const float g = std::clamp(static_cast<float>(grade), 0.0f, MaxGradeValue);
    config.TrailTime += 0.008f * g;
    ScaleSize(config, 1 + 0.022f * g);
    config.TrailWidth *= 1 + 0.045f * g;
    config.GlowScale += 0.075f * g;
    config.ParticleRateScale *= 1 + 0.08f * g;
    config.BurstParticleScale *= 1 + 0.1f * g;
    config.SmokeSizeScale *= 1 + 0.025f * g;
    config.SparkSizeScale *= 1 + 0.035f * g;
    config.SparkSpeedScale *= 1 + 0.025f * g;
    config.SparkLifetimeScale *= 1 + 0.018f * g;
    config.LingerTime += 0.012f * g;
    // Only switches sparks on; a record that already has them keeps them at lower grades.
    if (g >= 3) config.UseSpark = true;
    ApplyTierStep(config, config.WeaponVisualTier);

    const float s = g / MaxGradeValue;
    if (!ThemeAssetFields::IsBlank(config.ExternalVfxPath))
        config.ExternalVfxScale =
            config.ExternalVfxScale * (1 + s * (config.Style == ProjectileVisualStyle::Burst ? 0.35f : 0.18f));
    // Has to come last, so the limits hold for the linear growth and the tier step together.
    ApplyCaps(config, s);
}

void ProjectileConfig::ApplyTierStep(ProjectileConfig& config, int tier) {
    if (tier < 1) return;
    // Tiers above 3 reuse the last row, which keeps the index inside the table.
    const TierFactors& f = Tiers[std::min(tier, 3) - 1];
    ScaleSize(config, f.size);
    config.SmokeSizeScale *= f.size;
    config.SparkSizeScale *= f.size;
    config.TrailWidth *= f.trailWidth;
    config.GlowScale *= f.glowScale;
    config.ParticleRateScale *= f.particleRate;
    config.BurstParticleScale *= f.burstParticle;
}

void ProjectileConfig::ApplyGlobalVisualScale(ProjectileConfig& config) {
    switch (config.Style) {
        case ProjectileVisualStyle::Burst:
            ScaleSize(config, GlobalBurstVisualScale);
            break;
        case ProjectileVisualStyle::Beam:
            // Only the thickness changes, because x is the beam's length and scaling it would move
            // the beam's end.
            config.Size.y *= GlobalBeamThicknessScale;
            break;
        case ProjectileVisualStyle::Shot:
            ScaleSize(config, GlobalShotVisualScale);
            break;
    }
    config.SmokeSizeScale *= GlobalParticleSizeScale;
    config.SparkSizeScale *= GlobalParticleSizeScale;
    // These factors do not commute with the limits in ApplyGrade: a shot's glow of 5 limited first
    // gives 4.25 × 0.62 = 2.635, but scaled first gives 3.1 and passes under the limit.
    config.TrailWidth *= GlobalTrailWidthScale;
    config.GlowScale *= GlobalGlowScale;
    config.BurstParticleScale *= GlobalBurstParticleScale;
}

}  // namespace quorbit
