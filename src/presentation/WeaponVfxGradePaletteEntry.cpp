/*
 * Supplies the colours of one grade, either read from JSON or computed from a fixed table of base
 * colours. Default takes its base from GradeColor and blends the other colours out of it, so a
 * change to the table shifts the whole computed palette.
 */
#include "presentation/WeaponVfxGradePaletteEntry.h"

#include <array>
#include <string_view>

#include "core/resources/ThemeAssetFields.h"
#include "engine/math/HtmlColor.h"

namespace quorbit {
namespace {

// Indexed by the number of the WeaponGrade, so the order must follow the enum.
constexpr std::array<std::string_view, 13> kGradeHex{"DBA56B", "68E357", "5DC0FF", "FF782F", "FFF25F",
                                                     "E93442", "DE52FF", "FF7EF4", "8DF0FF", "E2FFE9",
                                                     "C2D333", "5EE3B9", "333788"};

}  // namespace

WeaponVfxGradePaletteEntry WeaponVfxGradePaletteEntry::FromJson(const nlohmann::json& json) {
    namespace F = ThemeAssetFields;
    WeaponVfxGradePaletteEntry entry;
    entry.Grade = F::Enum(json, "Grade", entry.Grade);
    entry.Core = F::Color(json, "Core", entry.Core);
    entry.Energy = F::Color(json, "Energy", entry.Energy);
    entry.Glow = F::Color(json, "Glow", entry.Glow);
    entry.Accent = F::Color(json, "Accent", entry.Accent);
    entry.Emission = F::Float(json, "Emission", entry.Emission);
    return entry;
}

engine::Color WeaponVfxGradePaletteEntry::GradeColor(WeaponGrade grade) {
    const auto index = static_cast<std::size_t>(grade);
    // A negative grade becomes a huge unsigned index and so fails the same bound check as one past
    // the end.
    const std::string_view hex = index < kGradeHex.size() ? kGradeHex[index] : "FFFFFF";
    return engine::TryParseHtmlColor("#" + std::string(hex)).value_or(engine::Color::White());
}

WeaponVfxGradePaletteEntry WeaponVfxGradePaletteEntry::Default(WeaponGrade grade) {
    const engine::Color c = GradeColor(grade);
    // A base channel of 0.5 gives 0.5 + 0.5 * 0.72 = 0.86 in the core and 0.64 in the glow.
    return {.Grade = grade,
            .Core = engine::Color::Lerp(c, engine::Color::White(), 0.72f),
            .Energy = c,
            .Glow = engine::Color::Lerp(c, engine::Color::White(), 0.28f),
            .Accent = engine::Color::Lerp(c, engine::Color{1, 0.82f, 0.3f, 1}, 0.32f),
            .Emission = 1.8f};
}

}  // namespace quorbit
