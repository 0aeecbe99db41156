/*
 * Reads one weapon type's record and looks up its scale factors by grade. The three public scale
 * methods differ only in the list and the ceiling they hand to GradeScale, which holds the rules
 * for short lists and unusable values.
 */
#include "presentation/WeaponVfxTuningEntry.h"

#include <algorithm>
#include <cmath>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

WeaponVfxTuningEntry WeaponVfxTuningEntry::FromJson(const nlohmann::json& json) {
    namespace F = ThemeAssetFields;
    WeaponVfxTuningEntry entry;
    entry.Type = F::Enum(json, "Type", entry.Type);
    entry.ShotVfxPath = F::Text(json, "ShotVfxPath");
    entry.EnableBurstVfx = F::Bool(json, "EnableBurstVfx", false);
    entry.BurstVfxPath = F::Text(json, "BurstVfxPath");
    // Zero stands for "not set" in the scales and multipliers; the code that reads them puts its
    // own default in its place.
    entry.ShotScale = F::Vector3(json, "ShotScale", {});
    entry.BurstScale = F::Vector3(json, "BurstScale", {});
    entry.BurstRadiusVisualScale = F::Float(json, "BurstRadiusVisualScale", 0);
    entry.ShotWidthMultiplier = F::Float(json, "ShotWidthMultiplier", 0);
    entry.ShotTrailLengthMultiplier = F::Float(json, "ShotTrailLengthMultiplier", 0);
    entry.MuzzleGradeScales = F::Floats(json, "MuzzleGradeScales");
    entry.ProjectileGradeScales = F::Floats(json, "ProjectileGradeScales");
    entry.ImpactGradeScales = F::Floats(json, "ImpactGradeScales");
    return entry;
}

float WeaponVfxTuningEntry::GradeScale(const std::vector<float>& scales, WeaponGrade grade, WeaponGrade ceiling) {
    // The ceiling is clamped first, so the upper bound of the next clamp cannot fall below 0,
    // which std::clamp requires.
    const int top = std::clamp(static_cast<int>(ceiling), 0, static_cast<int>(WeaponGrade::XXX));
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(grade), 0, top));
    // Lists may be shorter than the range of grades: with three scales, index 3 and above get 1.
    if (index >= scales.size()) return 1;
    const float scale = scales[index];
    // NaN fails the comparison with 0, so it needs its own test to pass through unchanged.
    return scale > 0 || std::isnan(scale) ? scale : 1.0f;
}

float WeaponVfxTuningEntry::ProjectileScale(WeaponGrade grade) const {
    return GradeScale(ProjectileGradeScales, grade, WeaponGrade::XXX);
}

float WeaponVfxTuningEntry::ImpactScale(WeaponGrade grade) const {
    return GradeScale(ImpactGradeScales, grade, WeaponGrade::XXX);
}

float WeaponVfxTuningEntry::MuzzleScale(WeaponGrade grade) const {
    // With S as the ceiling, a grade above S reads the element of S.
    return GradeScale(MuzzleGradeScales, grade, WeaponGrade::S);
}

}  // namespace quorbit
