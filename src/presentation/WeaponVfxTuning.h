#pragma once
// Designers' retuning of weapon effects: the asset "Config/WeaponVfxTuning". Per weapon type it swaps
// and scales shot and burst templates; per grade it gives the recolouring palette; and it times the
// laser sequence and ricochet bounces. Every query falls back to the built-in value without an entry.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "presentation/ProjectileExternalVfx.h"
#include "presentation/WeaponVfxGradePaletteEntry.h"
#include "presentation/WeaponVfxTuningEntry.h"
#include "presentation/WeaponVfxTuningTimings.h"

namespace quorbit {

class WeaponVfxTuning {
public:
    // Used without an entry.
    static constexpr float DefaultBurstRadiusVisualScale = 0.6f;

    static WeaponVfxTuning FromJson(const nlohmann::json& json);

    // The first entry of the type; none without one. Read at every shot, so it is not copied.
    const WeaponVfxTuningEntry* TryEntry(WeaponType type) const;
    bool HasEntry(WeaponType type) const { return TryEntry(type) != nullptr; }
    // Retunes a shot or burst of a type that has an entry: its template path, scale (by grade, except for
    // lasers and explode or missile bursts) and, for a shot, its trail length. Beams are left alone.
    void Apply(ProjectileExternalVfx& config, WeaponType type, WeaponGrade grade) const;
    // 1 for lasers and types without an entry.
    float MuzzleScale(WeaponType type, WeaponGrade grade) const;
    // True without an entry.
    bool BurstEnabled(WeaponType type) const;
    bool HasShotVfx(WeaponType type) const;
    float BurstRadiusVisualScale(WeaponType type) const;
    // The grade's first palette entry, else the computed default.
    WeaponVfxGradePaletteEntry Palette(WeaponGrade grade) const;
    bool HasPalette(WeaponGrade grade) const;
    WeaponLaserTiming LaserTiming() const { return laserTiming_.Sanitized(); }
    // Seconds, at least 0.
    float RicochetTiming() const { return ricochetTiming_.Sanitized(); }

private:
    std::vector<WeaponVfxTuningEntry> entries_;
    std::vector<WeaponVfxGradePaletteEntry> gradePalettes_;
    WeaponLaserTiming laserTiming_;
    WeaponRicochetTiming ricochetTiming_;
};

}  // namespace quorbit
