#pragma once
// The effect tuning of one weapon type: swapped shot and burst templates and their scales by grade.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace quorbit {

struct WeaponVfxTuningEntry {
    WeaponType Type = WeaponType::Projectile;
    std::string ShotVfxPath;
    bool EnableBurstVfx = false;
    std::string BurstVfxPath;
    // (0, 0, 0) leaves the configured scale alone.
    engine::Vector3 ShotScale{};
    engine::Vector3 BurstScale{};
    // 0 or less means 0.6.
    float BurstRadiusVisualScale = 0;
    // 0 or less means 1.
    float ShotWidthMultiplier = 0;
    float ShotTrailLengthMultiplier = 0;
    // By grade index.
    std::vector<float> MuzzleGradeScales;
    std::vector<float> ProjectileGradeScales;
    std::vector<float> ImpactGradeScales;

    static WeaponVfxTuningEntry FromJson(const nlohmann::json& json);

    // The element of the grade, clamped to D..ceiling with the ceiling at most XXX, when it is positive
    // (or not a number); otherwise 1.
    static float GradeScale(const std::vector<float>& scales, WeaponGrade grade, WeaponGrade ceiling);
    // Shot and burst scales stop growing at XXX, muzzle scales at S.
    float ProjectileScale(WeaponGrade grade) const;
    float ImpactScale(WeaponGrade grade) const;
    float MuzzleScale(WeaponGrade grade) const;
};

}  // namespace quorbit
