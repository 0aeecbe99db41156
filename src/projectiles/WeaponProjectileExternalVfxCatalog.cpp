/*
 * Answers from one constant table, a row for each weapon type, which templates, scales and
 * emission time its effects use. Paths are joined from a pack root and a relative path at the
 * first request and then handed out by reference; scales and durations are read straight from the
 * table. A type outside the table gets the blank path and the fallback numbers. Blast impacts take
 * another way: their scale is computed from a radius and the theme's tuning and written over the
 * one in the configuration.
 */
#include "projectiles/WeaponProjectileExternalVfxCatalog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/resources/ThemeAssetFields.h"
#include "presentation/ThemeDatabase.h"
#include "projectiles/ProjectileConfig.h"
#include "world/combat/CombatTuning.h"

namespace quorbit {
namespace {

// Chooses the root folder that a template's relative path is appended to.
enum class Pack { P1, P2 };

struct Template {
    Pack pack;
    std::string_view path;
};

// The row order must follow the values of the weapon types, since rows are found by position
// alone; a type inserted in the middle would shift the effects of those after it.
struct TypeEffects {
    Template shot, burst, muzzle;
    engine::Vector3 shotScale;
    float burstScale;
    float burstEmissionDuration;
};

// Indexed by the weapon type's value.
constexpr std::array<TypeEffects, 7> Effects{{
    {{Pack::P1, "PlasmaProjectiles/pref_Plasma_Projectile_01"},
     {Pack::P1, "LaserProjectiles/pref_Laser_Hit_01"},
     {Pack::P2, "EnergyProjectiles/pref_Energy_Flare_04"},
     {0.36f, 0.36f, 0.36f},
     0.36f,
     0.22f},
    {{Pack::P1, "LaserProjectiles/pref_Laser_Projectile_04"},
     {Pack::P1, "LaserProjectiles/pref_Laser_Hit_01"},
     {Pack::P2, "WaveProjectiles/pref_Wave_Flare_03"},
     {0.18f, 0.18f, 0.18f},
     0.36f,
     0.22f},
    {{Pack::P2, "EnergyProjectiles/pref_Energy_Projectile_02"},
     {Pack::P2, "EnergyProjectiles/pref_Energy_Hit_02"},
     {Pack::P1, "PlasmaProjectiles/pref_Plasma_Flare_03"},
     {0.12f, 0.16f, 0.36f},
     0.36f,
     0.22f},
    {{Pack::P1, "PlasmaProjectiles/pref_Plasma_Projectile_04"},
     {Pack::P2, "WaveProjectiles/pref_Wave_Hit_01"},
     {Pack::P2, "WaveProjectiles/pref_Wave_Flare_01"},
     {0.44f, 0.44f, 0.44f},
     0.14f,
     0.27f},
    {{Pack::P1, "PlasmaProjectiles/pref_Plasma_Projectile_03"},
     {Pack::P2, "WaveProjectiles/pref_Wave_Hit_03"},
     {Pack::P1, "PlasmaProjectiles/pref_Plasma_Flare_01"},
     {0.3f, 0.3f, 0.3f},
     0.14f,
     0.27f},
    {{Pack::P1, "PlasmaProjectiles/pref_Plasma_Projectile_05"},
     {Pack::P2, "EnergyProjectiles/pref_Energy_Hit_04"},
     {Pack::P2, "SphereProjectiles/pref_Sphere_Flare_03"},
     {0.62f, 0.36f, 0.72f},
     0.36f,
     0.32f},
    {{Pack::P2, "SphereProjectiles/pref_Sphere_Projectile_03"},
     {Pack::P2, "WaveProjectiles/pref_Wave_Hit_02"},
     {Pack::P2, "SphereProjectiles/pref_Sphere_Flare_05"},
     {0.24f, 0.24f, 0.24f},
     0.36f,
     0.27f},
}};

// Used only for a type without a row, so callers get a usable size even where the path is blank.
constexpr engine::Vector3 UnknownShotScale{1.1f, 1.1f, 1.1f};
constexpr float UnknownBurstScale = 0.36f;
constexpr float UnknownBurstEmissionDuration = 0.22f;
// Floor for blast radii, so a zero or negative radius still gives a visible impact.
constexpr float MinBlastRadius = 0.1f;

// A negative value turns into a huge index in the unsigned cast, so the one comparison rejects
// values on both sides of the table.
const TypeEffects* EffectsOf(WeaponType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < Effects.size() ? &Effects[index] : nullptr;
}

struct Paths {
    std::string shot, burst, muzzle;
};

std::string Joined(const Template& found) {
    return (found.pack == Pack::P1 ? WeaponProjectileExternalVfxCatalog::P1Root
                                   : WeaponProjectileExternalVfxCatalog::P2Root) +
           std::string(found.path);
}

// The path getters return references, so the empty answer needs a string that outlives the call
// too.
const std::string& Blank() {
    static const std::string blank;
    return blank;
}

// Asked for at every shot, so each path is joined once and kept.
const std::string& PathOf(WeaponType type, std::string Paths::*slot) {
    // Built in full by the first request of any slot and never changed afterwards, so references
    // into it stay valid.
    static const std::array<Paths, Effects.size()> paths = [] {
        std::array<Paths, Effects.size()> joined;
        for (std::size_t i = 0; i < Effects.size(); ++i)
            joined[i] = {Joined(Effects[i].shot), Joined(Effects[i].burst), Joined(Effects[i].muzzle)};
        return joined;
    }();
    const auto index = static_cast<std::size_t>(type);
    // The member pointer picks the shot, burst or muzzle string, so the three getters share one
    // range check.
    return index < paths.size() ? paths[index].*slot : Blank();
}

}  // namespace

const std::string& WeaponProjectileExternalVfxCatalog::ShotPath(WeaponType type) { return PathOf(type, &Paths::shot); }

const std::string& WeaponProjectileExternalVfxCatalog::BurstPath(WeaponType type) {
    return PathOf(type, &Paths::burst);
}

const std::string& WeaponProjectileExternalVfxCatalog::MuzzlePath(WeaponType type) {
    return PathOf(type, &Paths::muzzle);
}

// A beam has no template here. A style value outside the three leaves the switch and gets the shot
// path.
const std::string& WeaponProjectileExternalVfxCatalog::Path(WeaponType type, ProjectileVisualStyle style) {
    switch (style) {
        case ProjectileVisualStyle::Beam:
            return Blank();
        case ProjectileVisualStyle::Burst:
            return BurstPath(type);
        case ProjectileVisualStyle::Shot:
            break;
    }
    return ShotPath(type);
}

engine::Vector3 WeaponProjectileExternalVfxCatalog::Scale(WeaponType type, ProjectileVisualStyle style) {
    // A beam is not singled out here and gets the shot's scale, although its path is blank.
    if (style == ProjectileVisualStyle::Burst) {
        const float scale = BurstScale(type);
        return {scale, scale, scale};
    }
    const TypeEffects* effects = EffectsOf(type);
    return effects ? effects->shotScale : UnknownShotScale;
}

float WeaponProjectileExternalVfxCatalog::BurstScale(WeaponType type) {
    const TypeEffects* effects = EffectsOf(type);
    return effects ? effects->burstScale : UnknownBurstScale;
}

engine::Vector3 WeaponProjectileExternalVfxCatalog::Euler(WeaponType, ProjectileVisualStyle) { return {}; }

float WeaponProjectileExternalVfxCatalog::BurstEmissionDuration(WeaponType type) {
    const TypeEffects* effects = EffectsOf(type);
    return effects ? effects->burstEmissionDuration : UnknownBurstEmissionDuration;
}

bool WeaponProjectileExternalVfxCatalog::UsesShotVfx(WeaponType type) {
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    // An entry in the tuning decides alone, so it can switch off a shot effect that has a path.
    // Without a tuning or an entry, having a path is enough.
    if (tuning && tuning->HasEntry(type)) return tuning->HasShotVfx(type);
    return !ThemeAssetFields::IsBlank(ShotPath(type));
}

bool WeaponProjectileExternalVfxCatalog::HasMuzzleVfx(WeaponType type) {
    return !ThemeAssetFields::IsBlank(MuzzlePath(type));
}

float WeaponProjectileExternalVfxCatalog::RadiusImpactScale(WeaponType type, float radius) {
    // An Explode impact is drawn larger by the monsters' hit radius; other types cover the bare
    // radius.
    const float hitRadius = type == WeaponType::Explode ? CombatTuning::MonsterHitRadius() : 0.0f;
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    const float visualScale =
        tuning ? tuning->BurstRadiusVisualScale(type) : WeaponVfxTuning::DefaultBurstRadiusVisualScale;
    // The radius is floored before the hit radius is added, and the product once more. A Missile
    // radius of 0.05 counts as 0.1; with a visual scale of 0.1 the product is 0.01, and the result
    // is 0.02.
    return std::max(0.02f, (std::max(radius, MinBlastRadius) + hitRadius) * visualScale);
}

void WeaponProjectileExternalVfxCatalog::ApplyBurstRadiusScale(ProjectileConfig& config, WeaponType type,
                                                               float radius) {
    if (type != WeaponType::Explode && type != WeaponType::Missile) return;
    // Without a template there is nothing to size, so the caller must set the path before calling
    // this.
    if (ThemeAssetFields::IsBlank(config.ExternalVfxPath)) return;
    // The stored world radius is the floored blast radius alone; the hit radius and the visual
    // scale go only into the display scale below.
    config.ExternalVfxWorldRadius = std::max(radius, MinBlastRadius);
    const float scale = RadiusImpactScale(type, radius);
    config.ExternalVfxScale = {scale, scale, scale};
}

}  // namespace quorbit
