// Colour remapping into a grade's palette, and the colour roles.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/math/Mathf.h"
#include "presentation/ThemeDatabase.h"
#include "presentation/WeaponVfxTuning.h"
#include "projectiles/visuals/ProjectileExternalVfxUtility.h"

namespace quorbit::ProjectileExternalVfxUtility {
namespace {

// Heats of a single colour, and of the lower and upper of two.
constexpr float kSingleHeat = 0.35f;
constexpr float kLowerHeat = 0.15f;
constexpr float kUpperHeat = 0.72f;
// At or below this brightness a colour counts as black and has no light to recolour.
constexpr float kBlack = 0.0001f;

// The running seed is mixed in with shifts, so the order of the values matters: swapping two
// palette colours normally changes the hash.
void Combine(std::size_t& seed, float value) { seed ^= std::hash<float>{}(value) + 0x9e3779b9 + (seed << 6) + (seed >> 2); }

void Combine(std::size_t& seed, engine::Color color) {
    for (float component : {color.r, color.g, color.b, color.a}) Combine(seed, component);
}

}  // namespace

// Without a tuning asset the built-in palette of the grade is used, so callers always have colours
// to work with.
WeaponVfxGradePaletteEntry Palette(WeaponGrade grade) {
    const WeaponVfxTuning* tuning = ThemeDatabase::WeaponVfxTuning();
    return tuning ? tuning->Palette(grade) : WeaponVfxGradePaletteEntry::Default(grade);
}

// Alpha is left out, and values above 1 pass through unclamped, so HDR colours count as brighter.
float MaxRgb(engine::Color color) { return std::max({color.r, color.g, color.b}); }

engine::Color RoleColor(VfxColorRole role, const WeaponVfxGradePaletteEntry& palette) {
    switch (role) {
        case VfxColorRole::Core: return palette.Core;
        case VfxColorRole::Glow: return palette.Glow;
        case VfxColorRole::Accent: return palette.Accent;
        default: return palette.Energy;
    }
}

// Replaces the hue with the role's colour, pulled towards Core by heat, and keeps from the source
// only its alpha and a share of its brightness. Black stays as it is, so a deliberately dark
// colour does not start to glow.
engine::Color Remap(engine::Color source, VfxColorRole role, const WeaponVfxGradePaletteEntry& palette, float heat) {
    const float brightness = MaxRgb(source);
    if (brightness <= kBlack) return source;
    const engine::Color base = RoleColor(role, palette);
    // Even at full heat 22% of the role's own colour remains, so roles stay distinguishable; the
    // default single heat of 0.35 gives 0.273.
    const float t = engine::Mathf::Clamp01(heat) * 0.78f;
    // The palette's emission counts in full only from a source brightness of 4. With emission 3,
    // brightness 1 gives 1 + 0.25 * 2 = 1.5 and brightness 4 gives 3; an emission below 1 counts
    // as 1, so it never dims.
    const float intensity =
        1 + engine::Mathf::Clamp01(brightness * 0.25f) * (std::max(palette.Emission, 1.0f) - 1);
    const engine::Color hue = engine::Color::Lerp(base, palette.Core, t);
    return {hue.r * intensity, hue.g * intensity, hue.b * intensity, source.a};
}

engine::Gradient Remap(const engine::Gradient& source, VfxColorRole role, const WeaponVfxGradePaletteEntry& palette) {
    std::vector<engine::GradientColorKey> keys = source.ColorKeys();
    const std::size_t count = keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Heat follows the key's index, not its time: three keys get 0, 0.5 and 1 wherever they
        // sit. A lone key takes the single heat, which also avoids dividing by zero.
        const float heat = count < 2 ? kSingleHeat : static_cast<float>(i) / static_cast<float>(count - 1);
        keys[i].color = Remap(keys[i].color, role, palette, heat);
    }
    return {std::move(keys), source.AlphaKeys(), source.Mode()};
}

engine::MinMaxGradient Remap(const engine::MinMaxGradient& source, VfxColorRole role,
                             const WeaponVfxGradePaletteEntry& palette) {
    using engine::MinMaxGradient;
    using engine::ParticleGradientMode;
    switch (source.mode) {
        case ParticleGradientMode::Color: return MinMaxGradient::FromColor(Remap(source.colorMax, role, palette, kSingleHeat));
        case ParticleGradientMode::TwoColors:
            // Two different heats keep the two ends apart; with one heat, two sources of equal
            // brightness would both turn into the same colour.
            return MinMaxGradient::TwoColors(Remap(source.colorMin, role, palette, kLowerHeat),
                                             Remap(source.colorMax, role, palette, kUpperHeat));
        case ParticleGradientMode::Gradient:
        case ParticleGradientMode::RandomColor: return MinMaxGradient::FromGradient(Remap(source.gradientMax, role, palette));
        case ParticleGradientMode::TwoGradients:
            return MinMaxGradient::TwoGradients(Remap(source.gradientMin, role, palette),
                                                Remap(source.gradientMax, role, palette));
    }
    return source;
}

engine::MinMaxCurve Scale(const engine::MinMaxCurve& source, float factor) {
    // Works on a copy, so the captured curve passed in can be scaled again later from its original
    // values.
    engine::MinMaxCurve scaled = source;
    switch (source.mode) {
        case engine::ParticleCurveMode::Constant:
        case engine::ParticleCurveMode::TwoConstants:
            scaled.constantMin *= factor;
            scaled.constantMax *= factor;
            break;
        case engine::ParticleCurveMode::Curve:
        // The multiplier stretches the whole curve, so its keys need no change.
        case engine::ParticleCurveMode::TwoCurves: scaled.curveMultiplier *= factor; break;
    }
    return scaled;
}

VfxColorRole Role(std::string_view rendererName, std::string_view materialName) {
    // The space stops a word from forming across the join of the two names.
    std::string text = std::string(rendererName) + " " + std::string(materialName);
    // Invariant: only ASCII letters change case, whatever the process's locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto has = [&](std::string_view word) { return text.find(word) != std::string::npos; };
    // The first match wins, so the order is part of the rule: "SparkTrail" is Accent, not Glow,
    // and "FlashWave" is Core.
    if (has("spark")) return VfxColorRole::Accent;
    if (has("flash") || has("flare")) return VfxColorRole::Core;
    if (has("trail") || has("wave") || has("smoke")) return VfxColorRole::Glow;
    return VfxColorRole::Energy;
}

std::size_t PaletteHash(const WeaponVfxGradePaletteEntry& palette) {
    std::size_t seed = 0;
    for (engine::Color color : {palette.Core, palette.Energy, palette.Glow, palette.Accent}) Combine(seed, color);
    // Emission changes the intensity of remapped colours, so it has to separate cache entries just
    // as the colours do.
    Combine(seed, palette.Emission);
    return seed;
}

}  // namespace quorbit::ProjectileExternalVfxUtility
