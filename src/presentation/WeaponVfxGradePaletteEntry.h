#pragma once
// The colours that recolour a weapon grade's effects.

#include <nlohmann/json.hpp>

#include "core/data/WeaponGrade.h"
#include "engine/math/Color.h"

namespace quorbit {

struct WeaponVfxGradePaletteEntry {
    WeaponGrade Grade = WeaponGrade::D;
    engine::Color Core{0, 0, 0, 0};    // brightest inner colour
    engine::Color Energy{0, 0, 0, 0};  // main body colour
    engine::Color Glow{0, 0, 0, 0};    // halo
    engine::Color Accent{0, 0, 0, 0};  // secondary highlight
    float Emission = 0;

    static WeaponVfxGradePaletteEntry FromJson(const nlohmann::json& json);
    // Built from GradeColor: energy as is, glow and core 28 % and 72 % towards white, accent a third of the
    // way to a warm yellow; emission 1.8.
    static WeaponVfxGradePaletteEntry Default(WeaponGrade grade);
    // The grade's opaque colour; white for a grade outside D to ZZZ.
    static engine::Color GradeColor(WeaponGrade grade);
};

}  // namespace quorbit
