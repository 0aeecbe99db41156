/*
 * Loads the tuning records from JSON and answers queries about them by weapon type or grade.
 * Queries by type go through TryEntry and those by grade search the palettes, both linearly, so
 * the first of several matching records wins. Apply edits a caller's effect configuration in place
 * and touches only what the entry sets, apart from the trail length, which it writes for every
 * tuned shot.
 */
#include "presentation/WeaponVfxTuning.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

namespace F = ThemeAssetFields;

WeaponVfxTuning WeaponVfxTuning::FromJson(const nlohmann::json& json) {
    WeaponVfxTuning tuning;
    tuning.entries_ = F::Records<WeaponVfxTuningEntry>(json, "_entries", &WeaponVfxTuningEntry::FromJson);
    tuning.gradePalettes_ =
        F::Records<WeaponVfxGradePaletteEntry>(json, "_gradePalettes", &WeaponVfxGradePaletteEntry::FromJson);
    // A section that is absent or not an object leaves the timing at its built-in defaults.
    if (const auto laser = json.find("_laserTiming"); laser != json.end() && laser->is_object())
        tuning.laserTiming_ = WeaponLaserTiming::FromJson(*laser);
    if (const auto ricochet = json.find("_ricochetTiming"); ricochet != json.end() && ricochet->is_object())
        tuning.ricochetTiming_ = WeaponRicochetTiming::FromJson(*ricochet);
    return tuning;
}

// The pointer leads into entries_, so it must not outlive this object or a change to the list.
const WeaponVfxTuningEntry* WeaponVfxTuning::TryEntry(WeaponType type) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.Type == type; });
    return found == entries_.end() ? nullptr : &*found;
}

void WeaponVfxTuning::Apply(ProjectileExternalVfx& config, WeaponType type, WeaponGrade grade) const {
    if (config.Style == ProjectileVisualStyle::Beam) return;
    const auto entry = TryEntry(type);
    if (!entry) return;
    const bool burst = config.Style == ProjectileVisualStyle::Burst;
    const std::string& path = burst ? entry->BurstVfxPath : entry->ShotVfxPath;
    if (!F::IsBlank(path)) config.ExternalVfxPath = path;

    const engine::Vector3 scale = burst ? entry->BurstScale : entry->ShotScale;
    // A scale of practically zero length (below 0.00001) counts as not set and keeps the
    // configured one; the squared length spares a root.
    if (scale.SqrMagnitude() >= 1e-10f) {
        const bool ungraded =
            type == WeaponType::Laser || (burst && (type == WeaponType::Explode || type == WeaponType::Missile));
        const float gradeFactor = ungraded ? 1.0f : burst ? entry->ImpactScale(grade) : entry->ProjectileScale(grade);
        const float width = !burst && entry->ShotWidthMultiplier > 0 ? entry->ShotWidthMultiplier : 1.0f;
        // The width multiplier stretches x alone, the grade factor all three axes: a shot scale of
        // (1, 1, 2) with width 1.5 and grade factor 1.2 gives (1.8, 1.2, 2.4).
        config.ExternalVfxScale = engine::Vector3{scale.x * width, scale.y, scale.z} * gradeFactor;
    }
    // Written even when the entry sets no multiplier: 1 then replaces whatever the configuration
    // held.
    if (!burst)
        config.ExternalTrailLengthMultiplier =
            entry->ShotTrailLengthMultiplier > 0 ? entry->ShotTrailLengthMultiplier : 1.0f;
}

float WeaponVfxTuning::MuzzleScale(WeaponType type, WeaponGrade grade) const {
    if (type == WeaponType::Laser) return 1;
    const auto entry = TryEntry(type);
    return entry ? entry->MuzzleScale(grade) : 1.0f;
}

bool WeaponVfxTuning::BurstEnabled(WeaponType type) const {
    const auto entry = TryEntry(type);
    // Once a type has an entry, its flag decides, and that flag is false unless the asset turns it
    // on.
    return !entry || entry->EnableBurstVfx;
}

bool WeaponVfxTuning::HasShotVfx(WeaponType type) const {
    const auto entry = TryEntry(type);
    return entry && !F::IsBlank(entry->ShotVfxPath);
}

float WeaponVfxTuning::BurstRadiusVisualScale(WeaponType type) const {
    const auto entry = TryEntry(type);
    return entry && entry->BurstRadiusVisualScale > 0 ? entry->BurstRadiusVisualScale : DefaultBurstRadiusVisualScale;
}

WeaponVfxGradePaletteEntry WeaponVfxTuning::Palette(WeaponGrade grade) const {
    const auto found =
        std::find_if(gradePalettes_.begin(), gradePalettes_.end(), [&](const auto& p) { return p.Grade == grade; });
    // Returned by value, since the default is computed on the spot and has no stored object to
    // refer to.
    return found != gradePalettes_.end() ? *found : WeaponVfxGradePaletteEntry::Default(grade);
}

bool WeaponVfxTuning::HasPalette(WeaponGrade grade) const {
    return std::any_of(gradePalettes_.begin(), gradePalettes_.end(), [&](const auto& p) { return p.Grade == grade; });
}

}  // namespace quorbit
