/*
 * Builds the records that describe shots, beams, bursts and muzzle flashes. A base record clears
 * the config and fills in the look of its kind; the weapon variants then add a key and run the
 * style rules, the grade, the global scale and the theme's tuning over it, and last write the
 * values those steps must not change. The order matters throughout, as later steps multiply or
 * replace what earlier ones wrote. The overloads that fill a caller's record reuse its string
 * storage.
 */
#include "projectiles/ProjectileConfig.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/resources/ThemeAssetFields.h"
#include "presentation/ProjectileExternalVfx.h"
#include "presentation/ThemeDatabase.h"
#include "progression/Weapon.h"
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"
#include "projectiles/WeaponProjectileStyleRules.h"

namespace quorbit {
namespace {

using Catalog = WeaponProjectileExternalVfxCatalog;

// What every base record shares: a blank record of the style with neutral particle factors.
void Base(ProjectileConfig& config, ProjectileVisualStyle style) {
    // Clearing comes first, so a reused record carries nothing over. The factors are then set to 1
    // because later steps, such as the muzzle's, multiply them.
    config.Clear();
    config.Style = style;
    config.BurstParticleScale = 1;
    config.SmokeSizeScale = 1;
    config.SparkSizeScale = 1;
    config.SparkSpeedScale = 1;
    config.SparkLifetimeScale = 1;
    config.UseSpark = true;
}

// What shots and beams share.
void InFlight(ProjectileConfig& config, ProjectileVisualStyle style, engine::Color c) {
    Base(config, style);
    // Moves 58% of the way from white to the weapon colour: pure red becomes (1, 0.42, 0.42), a
    // paler core inside the full-coloured glow.
    config.CoreColor = engine::Color::Lerp(engine::Color::White(), c, 0.58f).WithAlpha(1);
    config.GlowColor = c.WithAlpha(0.72f);
    config.SmokeColor = c.WithAlpha(0.48f);
    config.SparkColor = engine::Color::Lerp({1, 0.9f, 0.45f}, c, 0.36f).WithAlpha(0.85f);
    config.Duration = 0.18f;
    config.HitRadius = 0.12f;
    config.SortingLayerName = ProjectileConfig::VfxSortingLayer;
    config.SortingOrder = ProjectileConfig::ShotSortingOrder;
}

void ShotRecord(ProjectileConfig& config, engine::Color color) {
    InFlight(config, ProjectileVisualStyle::Shot, color);
    config.Size = {0.36f, 0.22f};
    config.TrailTime = 0.38f;
    config.TrailWidth = 0.3f;
    config.GlowScale = 3.8f;
    config.ParticleRateScale = 1;
    config.Speed = 18;
    config.MinDuration = 0.12f;
    config.LingerTime = 0.5f;
    config.UseSmoke = true;
}

void BeamRecord(ProjectileConfig& config, engine::Color color, float length) {
    InFlight(config, ProjectileVisualStyle::Beam, color);
    // The beam's length is the x extent of its size. Smoke is not switched on here, unlike in a
    // shot's record.
    config.Size = {length, 0.14f};
    config.TrailTime = 0.3f;
    config.TrailWidth = 0.32f;
    config.GlowScale = 2.8f;
    config.ParticleRateScale = 1.2f;
    config.Speed = 80;
    config.MinDuration = 0.14f;
    config.LingerTime = 0.32f;
}

void BurstRecord(ProjectileConfig& config, engine::Color color, float size) {
    Base(config, ProjectileVisualStyle::Burst);
    config.CoreColor = {1, 1, 1, 0.45f};
    config.GlowColor = color.WithAlpha(0.7f);
    config.SmokeColor = color.WithAlpha(0.58f);
    config.SparkColor = {1, 0.86f, 0.35f, 0.9f};
    config.Size = {size, size};
    config.Duration = 0.16f;
    config.TrailTime = 0.05f;
    config.TrailWidth = size * 0.25f;
    config.GlowScale = 1.55f;
    config.ParticleRateScale = 1;
    config.Speed = 1;
    config.MinDuration = 0.12f;
    config.LingerTime = 0.65f;
    config.UseSmoke = true;
    config.SortingLayerName = ProjectileConfig::OverVfxSortingLayer;
    config.SortingOrder = ProjectileConfig::FrontHitSortingOrder;
}

void SetKey(ProjectileConfig& config, std::string_view prefix, WeaponType type) {
    // The key holds the type but not the grade, so all grades of a weapon share one pool entry: an
    // instance may have last shown another grade, and configuring it must write whatever the grade
    // changes.
    config.Key.assign(prefix).append(EnumName(type));
}

// The steps every weapon record takes after its base.
void StyleForWeapon(ProjectileConfig& config, WeaponType type, WeaponGrade grade) {
    // Each step works on the record as the one before left it. Tuning runs last, so its external
    // path and scale stand over those of the style rules.
    WeaponProjectileStyleRules::Apply(config, type);
    ProjectileConfig::ApplyGrade(config, grade);
    ProjectileConfig::ApplyGlobalVisualScale(config);
    ProjectileConfig::ApplyVfxTuning(config, type, grade);
}

float GradeFraction(WeaponGrade grade) {
    // The fraction is 0 at grade value 0 and 1 at the highest grade; values beyond either end are
    // clamped.
    return std::clamp(static_cast<float>(grade) / static_cast<float>(Weapon::MaxGrade), 0.0f, 1.0f);
}

bool DrawnBehindTargets(WeaponType type) {
    return type == WeaponType::Explode || type == WeaponType::Missile || type == WeaponType::Laser;
}

struct MuzzleLook {
    float size;
    float burstScale;
};

// Indexed by the weapon type's value.
constexpr std::array<MuzzleLook, 7> Muzzles{{
    {0.38f, 0.48f},
    {0.42f, 0.62f},
    {0.48f, 0.48f},
    {0.56f, 0.85f},
    {0.62f, 0.85f},
    {0.5f, 0.72f},
    {0.44f, 0.48f},
}};

const MuzzleLook& MuzzleOf(WeaponType type) {
    // The unsigned cast turns a negative value into a huge index, so one test sends anything
    // outside the table to the first entry.
    const auto index = static_cast<std::size_t>(type);
    return index < Muzzles.size() ? Muzzles[index] : Muzzles[0];
}

}  // namespace

void ProjectileConfig::Clear() {
    // Moved aside and back, the strings keep their storage through the reset.
    std::string key = std::move(Key);
    std::string path = std::move(ExternalVfxPath);
    std::string layer = std::move(SortingLayerName);
    *this = ProjectileConfig{};
    Key = std::move(key);
    ExternalVfxPath = std::move(path);
    SortingLayerName = std::move(layer);
    // The strings came back with their old text, so they are emptied here; clear keeps their
    // capacity. Without it the previous key and path would survive the reset.
    Key.clear();
    ExternalVfxPath.clear();
    SortingLayerName.clear();
}

ProjectileConfig ProjectileConfig::Shot(std::string key, engine::Color color) {
    ProjectileConfig config;
    ShotRecord(config, color);
    // Set after the base record, which would clear it.
    config.Key = std::move(key);
    return config;
}

ProjectileConfig ProjectileConfig::Beam(std::string key, engine::Color color, float length) {
    ProjectileConfig config;
    BeamRecord(config, color, length);
    config.Key = std::move(key);
    return config;
}

ProjectileConfig ProjectileConfig::Burst(std::string key, engine::Color color, float size) {
    ProjectileConfig config;
    BurstRecord(config, color, size);
    config.Key = std::move(key);
    return config;
}

ProjectileConfig ProjectileConfig::ForWeaponShot(WeaponType type, quorbit::WeaponGrade grade) {
    ProjectileConfig config;
    ForWeaponShot(config, type, grade);
    return config;
}

void ProjectileConfig::ForWeaponShot(ProjectileConfig& into, WeaponType type, quorbit::WeaponGrade grade) {
    ShotRecord(into, Weapon::ShotColor(type));
    // The base record has dropped everything the caller's config held, its live target included,
    // so per-shot values are to be set after this call.
    SetKey(into, "Shot_", type);
    StyleForWeapon(into, type, grade);
}

ProjectileConfig ProjectileConfig::ForWeaponBeam(WeaponType type, quorbit::WeaponGrade grade, float length) {
    ProjectileConfig config;
    BeamRecord(config, Weapon::ShotColor(type), length);
    SetKey(config, "Beam_", type);
    StyleForWeapon(config, type, grade);
    return config;
}

ProjectileConfig ProjectileConfig::ForChargedLaserBeam(quorbit::WeaponGrade grade) {
    // Starts from the laser's shot record, not its beam record, so it keeps the shot's style. The
    // overrides follow the weapon steps because tuning may set the external path and scale that
    // are blanked here. Its own key keeps these instances apart from plain laser shots in the
    // pool.
    ProjectileConfig config = ForWeaponShot(WeaponType::Laser, grade);
    config.Key = "BeamPulse_Laser";
    config.ExternalVfxPath.clear();
    config.ContinuousBeam = true;
    config.BeamOnly = true;
    config.UseSmoke = false;
    config.UseSpark = false;
    config.FollowParent = true;
    config.LingerTime = 0.01f;
    config.TrailTime = 0.01f;
    config.ExternalVfxScale = {};
    return config;
}

ProjectileConfig ProjectileConfig::ForWeaponBurst(WeaponType type, quorbit::WeaponGrade grade, float damageRadius) {
    ProjectileConfig config;
    ForWeaponBurst(config, type, grade, damageRadius);
    return config;
}

void ProjectileConfig::ForWeaponBurst(ProjectileConfig& config, WeaponType type, quorbit::WeaponGrade grade,
                                      float damageRadius) {
    BurstRecord(config, Weapon::ShotColor(type), BurstCoreSize(type, grade));
    SetKey(config, "Burst_", type);
    const float particle = BurstParticleVisualSize(type, grade, damageRadius);
    // Set before the weapon steps, so they find the particle size already in place.
    config.ParticleSize = {particle, particle};
    StyleForWeapon(config, type, grade);
    // Tested only now, as the weapon steps can still set or replace the path. With an external
    // effect, the flight time and its minimum both become the effect's emission time.
    if (!ThemeAssetFields::IsBlank(config.ExternalVfxPath)) {
        config.Duration = Catalog::BurstEmissionDuration(type);
        config.MinDuration = config.Duration;
    }
    Catalog::ApplyBurstRadiusScale(config, type, damageRadius);
    const bool behind = DrawnBehindTargets(type);
    config.SortingLayerName = behind ? UnderVfxSortingLayer : OverVfxSortingLayer;
    config.SortingOrder = behind ? BehindTargetHitSortingOrder : FrontHitSortingOrder;
}

ProjectileConfig ProjectileConfig::ForWeaponMuzzle(WeaponType type, quorbit::WeaponGrade grade) {
    ProjectileConfig config;
    ForWeaponMuzzle(config, type, grade);
    return config;
}

void ProjectileConfig::ForWeaponMuzzle(ProjectileConfig& config, WeaponType type, quorbit::WeaponGrade grade) {
    const float size = MuzzleSize(type);
    BurstRecord(config, Weapon::ShotColor(type), size);
    SetKey(config, "Muzzle_", type);
    WeaponProjectileStyleRules::Apply(config, type);
    // Puts the muzzle's size back in case the style rules changed it, but before the grade, which
    // may still act on it.
    config.Size = {size, size};
    ApplyGrade(config, grade);
    config.ExternalVfxPath = Catalog::MuzzlePath(type);
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    // Only the muzzle scale is read from the tuning; ApplyVfxTuning is not run here. A tuned scale
    // of 1.5 gives 0.54, and no tuning leaves 0.36.
    const float scale = 0.36f * (tuning ? tuning->MuzzleScale(type, grade) : 1.0f);
    config.ExternalVfxScale = {scale, scale, scale};
    config.Duration = 0.5f;
    config.MinDuration = 0.5f;
    config.LingerTime = 0.01f;
    config.ExternalVfxEuler = {};
    config.TrailTime = 0.04f;
    config.TrailWidth = 0.12f;
    config.ParticleRateScale = 0;
    config.BurstParticleScale = MuzzleBurstScale(type);
    // These multiply what the style rules and the grade left, where the assignments around them
    // replace it.
    config.SmokeSizeScale *= 0.38f;
    config.SparkSizeScale *= 0.72f;
    config.SparkSpeedScale *= 1.55f;
    config.SparkLifetimeScale *= 0.58f;
    config.GlowScale = std::min(config.GlowScale, 1.6f);
    config.UseSpark = true;
    config.UseSmoke = type == WeaponType::Explode || type == WeaponType::Missile;
    config.FollowParent = true;
    config.SortingLayerName = OverVfxSortingLayer;
    config.SortingOrder = MuzzleSortingOrder;
    // Comes last so that it also covers the values set above.
    ApplyGlobalVisualScale(config);
}

void ProjectileConfig::ApplyVfxTuning(ProjectileConfig& config, WeaponType type, quorbit::WeaponGrade grade) {
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    // Returns before the path is moved out, so without tuning the record stays as it was.
    if (!tuning) return;
    // The path moves through and back, so its storage is kept.
    ProjectileExternalVfx external{.Style = config.Style,
                                   .ExternalVfxPath = std::move(config.ExternalVfxPath),
                                   .ExternalVfxScale = config.ExternalVfxScale,
                                   .ExternalTrailLengthMultiplier = config.ExternalTrailLengthMultiplier};
    // The style goes in as an input only; just the path, the scale and the trail multiplier are
    // taken back.
    tuning->Apply(external, type, grade);
    config.ExternalVfxPath = std::move(external.ExternalVfxPath);
    config.ExternalVfxScale = external.ExternalVfxScale;
    config.ExternalTrailLengthMultiplier = external.ExternalTrailLengthMultiplier;
}

float ProjectileConfig::BurstCoreSize(WeaponType type, quorbit::WeaponGrade grade) {
    const float t = GradeFraction(grade);
    switch (type) {
        case WeaponType::Missile:
            return 0.48f + 0.24f * t;
        case WeaponType::Explode:
            return 0.42f + 0.2f * t;
        default:
            return 0.45f + 0.3f * t;
    }
}

float ProjectileConfig::BurstParticleVisualSize(WeaponType type, quorbit::WeaponGrade grade, float damageRadius) {
    const float t = GradeFraction(grade);
    const float visual = type == WeaponType::Missile ? 1.35f + 0.75f * t : 1.1f + 0.7f * t;
    // The damage radius caps the visual: a missile at the top grade wants 2.1, which a radius of 2
    // allows (2.3) but a radius of 1 cuts to 1.15. A radius of 0 or less counts as 0.1 and gives
    // 0.115.
    return std::min(visual, 1.15f * std::max(0.1f, damageRadius));
}

float ProjectileConfig::MuzzleSize(WeaponType type) { return MuzzleOf(type).size; }

float ProjectileConfig::MuzzleBurstScale(WeaponType type) { return MuzzleOf(type).burstScale; }

}  // namespace quorbit
