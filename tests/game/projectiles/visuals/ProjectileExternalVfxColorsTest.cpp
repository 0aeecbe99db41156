/*
 * Checks the colour arithmetic that tints effects with a weapon grade's palette, without a scene
 * or assets. Remap is tested first on single colours, then on gradients and on the particle value
 * types built from them, so the later tests can lean on the earlier ones for the arithmetic. Heat,
 * from 0 to 1, says how far a colour moves from the role's own colour toward the core colour. The
 * remaining tests cover how a role is picked from names, how curves are scaled and what the
 * palette hash depends on.
 */
#include <gtest/gtest.h>

#include "projectiles/visuals/ProjectileExternalVfxUtility.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

namespace Utility = ProjectileExternalVfxUtility;
using engine::Color;
using engine::MinMaxCurve;
using engine::MinMaxGradient;
using Utility::VfxColorRole;

// Energy red, core white, emission 1.8: the hue moves from red toward white with heat.
WeaponVfxGradePaletteEntry RedPalette(float emission = 1.8f) {
    // Each role has a different colour, so a mixed-up role shows in the result. The grade is left
    // at its default.
    return {.Core = {1, 1, 1, 1}, .Energy = {1, 0, 0, 1}, .Glow = {0, 1, 0, 1}, .Accent = {0, 0, 1, 1}, .Emission = emission};
}

void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    // Channels are compared one by one with a tolerance, since expected values such as 0.3167 are
    // rounded to four decimals.
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(ProjectileExternalVfxColors, RemapTakesHueFromThePaletteAndBrightnessFromTheSource) {
    struct Case {
        const char* what;
        Color source;
        float heat;
        float emission;
        Color expected;
    };
    // The expected values fit a hue that moves heat × 0.78 of the way to white, times a gain of 1
    // + 0.25 × (emission - 1) × the largest source channel. For the first row the gain is 1 + 0.25
    // × 0.8 × 0.8 = 1.16, and green is 1.16 × 0.35 × 0.78 = 0.3167. Alpha comes from the source
    // unchanged.
    const Case cases[] = {
        {"authored colour at heat 0.35", {0.8f, 0.4f, 0.2f, 0.5f}, 0.35f, 1.8f, {1.16f, 0.3167f, 0.3167f, 0.5f}},
        {"brightness 1 at heat 1", {1, 0.2f, 0.1f, 0.25f}, 1, 1.8f, {1.2f, 0.936f, 0.936f, 0.25f}},
        {"heat above 1 counts as 1", {1, 0.2f, 0.1f, 0.25f}, 4, 1.8f, {1.2f, 0.936f, 0.936f, 0.25f}},
        {"negative heat counts as 0", {0.8f, 0, 0, 1}, -2, 1.8f, {1.16f, 0, 0, 1}},
        {"emission below 1 does not brighten", {0.8f, 0.4f, 0.2f, 0.5f}, 0, 0.5f, {1, 0, 0, 0.5f}},
        {"black stays black", {0, 0, 0, 0.7f}, 1, 1.8f, {0, 0, 0, 0.7f}},
        {"near black stays as it is", {0.0001f, 0, 0, 0.3f}, 1, 1.8f, {0.0001f, 0, 0, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectColor(Utility::Remap(c.source, VfxColorRole::Energy, RedPalette(c.emission), c.heat), c.expected);
    }
}

TEST(ProjectileExternalVfxColors, RolesComeFromNameKeywordsInOrder) {
    struct Case {
        const char* rendererName;
        const char* materialName;
        VfxColorRole role;
    };
    // Both names are searched, and letter case does not matter, as FLARE shows. The word Core is
    // no keyword: a renderer and material that both carry it still fall through to Energy, the
    // role for names that match nothing.
    const Case cases[] = {
        {"SparkFlash", "", VfxColorRole::Accent},  // the spark test comes first
        {"Core", "Plasma_FLARE", VfxColorRole::Core},
        {"MuzzleFlash", "", VfxColorRole::Core},
        {"Trail", "Plasma_Glow", VfxColorRole::Glow},
        {"Body", "Wave_Energy", VfxColorRole::Glow},
        {"Smoke", "", VfxColorRole::Glow},
        {"Core", "Plasma_Core", VfxColorRole::Energy},
        {"", "", VfxColorRole::Energy},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::Role(c.rendererName, c.materialName), c.role) << c.rendererName << " " << c.materialName;

    const WeaponVfxGradePaletteEntry palette = RedPalette();
    EXPECT_EQ(Utility::RoleColor(VfxColorRole::Core, palette), palette.Core);
    EXPECT_EQ(Utility::RoleColor(VfxColorRole::Glow, palette), palette.Glow);
    EXPECT_EQ(Utility::RoleColor(VfxColorRole::Accent, palette), palette.Accent);
    // A value outside the enum falls back to the energy colour.
    EXPECT_EQ(Utility::RoleColor(static_cast<VfxColorRole>(9), palette), palette.Energy);
}

TEST(ProjectileExternalVfxColors, GradientKeysHeatUpAlongTheGradient) {
    const WeaponVfxGradePaletteEntry palette = RedPalette(1);
    // Brightness 1 and emission 1: each key's green is its heat × 0.78.
    const engine::Gradient three({{{1, 1, 1, 1}, 0}, {{1, 1, 1, 1}, 0.4f}, {{1, 1, 1, 1}, 1}},
                                 {{1, 0}, {0, 1}}, engine::GradientMode::Fixed);
    // Heat follows the key's index and not its time: the middle of three keys has heat 1 / 2, so
    // its green is 0.5 × 0.78 = 0.39, although its time of 0.4 would give 0.312. Times, alpha keys
    // and mode are carried over.
    const engine::Gradient remapped = Utility::Remap(three, VfxColorRole::Energy, palette);
    ASSERT_EQ(remapped.ColorKeys().size(), 3u);
    EXPECT_NEAR(remapped.ColorKeys()[0].color.g, 0, 1e-5f);
    EXPECT_NEAR(remapped.ColorKeys()[1].color.g, 0.39f, 1e-5f);
    EXPECT_NEAR(remapped.ColorKeys()[2].color.g, 0.78f, 1e-5f);
    EXPECT_FLOAT_EQ(remapped.ColorKeys()[1].time, 0.4f);
    EXPECT_EQ(remapped.AlphaKeys(), three.AlphaKeys());
    EXPECT_EQ(remapped.Mode(), engine::GradientMode::Fixed);

    const engine::Gradient one({{{1, 1, 1, 1}, 0}}, {});
    // A lone key has no place along the gradient, so it takes the 0.35 used for single colours.
    EXPECT_NEAR(Utility::Remap(one, VfxColorRole::Energy, palette).ColorKeys()[0].color.g, 0.35f * 0.78f, 1e-5f);
}

TEST(ProjectileExternalVfxColors, ParticleColourValuesRemapByMode) {
    const WeaponVfxGradePaletteEntry palette = RedPalette(1);
    const Color white = Color::White();
    const engine::Gradient gradient({{white, 0}, {white, 1}}, {});
    const engine::Gradient remapped = Utility::Remap(gradient, VfxColorRole::Energy, palette);
    struct Case {
        const char* what;
        MinMaxGradient source;
        MinMaxGradient expected;
    };
    // The expected values are built with Remap itself, so these rows check which heat and which
    // mode are chosen, not the colour arithmetic. A pair of colours is spread over two heats,
    // which keeps two equal whites apart after grading.
    const Case cases[] = {
        {"one colour at 0.35", MinMaxGradient::FromColor(white),
         MinMaxGradient::FromColor(Utility::Remap(white, VfxColorRole::Energy, palette, 0.35f))},
        {"two colours at 0.15 and 0.72", MinMaxGradient::TwoColors(white, white),
         MinMaxGradient::TwoColors(Utility::Remap(white, VfxColorRole::Energy, palette, 0.15f),
                                   Utility::Remap(white, VfxColorRole::Energy, palette, 0.72f))},
        {"gradient", MinMaxGradient::FromGradient(gradient), MinMaxGradient::FromGradient(remapped)},
        {"two gradients", MinMaxGradient::TwoGradients(gradient, gradient), MinMaxGradient::TwoGradients(remapped, remapped)},
        {"random colour becomes a plain gradient", MinMaxGradient::RandomColor(gradient),
         MinMaxGradient::FromGradient(remapped)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utility::Remap(c.source, VfxColorRole::Energy, palette), c.expected);
    }
}

TEST(ProjectileExternalVfxColors, ParticleCurvesScaleByMode) {
    const engine::AnimationCurve curve({{0, 1}, {1, 0}});
    struct Case {
        const char* what;
        MinMaxCurve source;
        MinMaxCurve expected;
    };
    // For curves the factor goes into the multiplier, 1.5 × 2 = 3, and the curve's keys stay as
    // they are.
    const Case cases[] = {
        {"constant", MinMaxCurve::Constant(0.4f), MinMaxCurve::Constant(0.8f)},
        {"two constants", MinMaxCurve::TwoConstants(0.1f, 0.3f), MinMaxCurve::TwoConstants(0.2f, 0.6f)},
        {"curve", MinMaxCurve::Curve(1.5f, curve), MinMaxCurve::Curve(3, curve)},
        {"two curves", MinMaxCurve::TwoCurves(0.5f, curve, curve), MinMaxCurve::TwoCurves(1, curve, curve)},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::Scale(c.source, 2), c.expected) << c.what;
}

TEST(ProjectileExternalVfxColors, PaletteHashSeesEveryColourAndTheEmission) {
    const WeaponVfxGradePaletteEntry base = RedPalette();
    EXPECT_EQ(Utility::PaletteHash(base), Utility::PaletteHash(RedPalette()));
    WeaponVfxGradePaletteEntry otherGrade = base;
    otherGrade.Grade = WeaponGrade::ZZ;
    EXPECT_EQ(Utility::PaletteHash(otherGrade), Utility::PaletteHash(base)) << "the grade is no part of it";
    // The changes touch one channel in each of the four colours, a different one each time, and
    // then the emission. The unary plus turns each lambda into a plain function pointer, giving
    // the list the single element type that the loop needs.
    for (auto change : {+[](WeaponVfxGradePaletteEntry& p) { p.Core.g = 0.5f; },
                        +[](WeaponVfxGradePaletteEntry& p) { p.Energy.b = 0.5f; },
                        +[](WeaponVfxGradePaletteEntry& p) { p.Glow.r = 0.5f; },
                        +[](WeaponVfxGradePaletteEntry& p) { p.Accent.a = 0.5f; },
                        +[](WeaponVfxGradePaletteEntry& p) { p.Emission = 2; }}) {
        WeaponVfxGradePaletteEntry changed = base;
        change(changed);
        EXPECT_NE(Utility::PaletteHash(changed), Utility::PaletteHash(base));
    }
}

}  // namespace
}  // namespace quorbit
