/*
 * Works through the rules that turn a projectile's configuration into sprites, scales, positions
 * and colours, without building a scene object. Most scales are the product of a sprite
 * normalisation, which brings a sprite to one unit, and factors chosen by style and theme. Passing
 * a null sprite makes the normalisation 1, so those cases show the bare factors, while the wide
 * sprite multiplies them by 0.5 and 2.
 */
#include "projectiles/visuals/ProjectileVfxRules.h"

#include <gtest/gtest.h>

#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

namespace Rules = ProjectileVfxRules;
using engine::Vector3;
using testing_support::ExpectNear;
using Style = ProjectileVisualStyle;
using Theme = ProjectileVfxTheme;

class ProjectileVfxRulesTest : public testing_support::EngineTest {};

// The size is deliberately uneven, so swapped axes would show. The tier stays at 0 unless a test
// is about tiers.
ProjectileConfig Config(Style style, Theme theme, int tier = 0) {
    ProjectileConfig config;
    config.Style = style;
    config.VfxTheme = theme;
    config.WeaponVisualTier = tier;
    config.Size = {0.4f, 0.2f};
    return config;
}

// A 2 x 0.5 unit sprite: the normalisation is (0.5, 2).
const engine::Sprite Wide{.name = "Wide", .rect = {0, 0, 200, 50}, .pixelsPerUnit = 100};

struct StreakCase {
    Theme theme;
    int tier;
    Vector3 scale;
};

TEST_F(ProjectileVfxRulesTest, TheStreakGrowsWithTheTierOnlyOnThemesWithARowOfTheirOwn) {
    const StreakCase cases[] = {
        {Theme::Pierce, 3, {7.04f, 0.5208f, 1}},
        {Theme::Pierce, 0, {4.4f, 0.42f, 1}},
        {Theme::Default, 3, {3.2f, 0.72f, 1}},
        {Theme::Lightning, 2, {3.2f, 0.72f, 1}},
        {Theme::Chain, 1, {2.8f * 1.2f, 0.28f * 1.08f, 1}},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.theme));
        ExpectNear(Rules::StreakScale(Config(Style::Shot, c.theme, c.tier), nullptr), c.scale, 1e-5f);
    }
    // The sprite is first brought to one unit.
    ExpectNear(Rules::StreakScale(Config(Style::Shot, Theme::Default), &Wide), {1.6f, 1.44f, 1}, 1e-5f);
}

TEST_F(ProjectileVfxRulesTest, BeamsUseTheLineSpriteUnmirroredUnturnedWithTheirOwnFactors) {
    // Pierce at tier 3 would stretch a shot's streak, so the beam's unchanged factors show that
    // neither theme nor tier reaches it.
    const ProjectileConfig beam = Config(Style::Beam, Theme::Pierce, 3);
    EXPECT_EQ(Rules::PartSprite(beam), ProjectileVfxMaterials::BeamLine());
    EXPECT_FALSE(Rules::FlipMainSprite(beam));
    ExpectNear(Rules::VisualRotation(beam) * Vector3::Right(), Vector3::Right(), 1e-6f);
    EXPECT_FLOAT_EQ(Rules::StreakAlpha(beam), 0.82f);
    ExpectNear(Rules::StreakPosition(beam), Vector3::Zero(), 0);
    // Without the normalisation of 0.5 and 2 the factors are 1.04 and 0.95.
    ExpectNear(Rules::StreakScale(beam, &Wide), {0.52f, 1.9f, 1}, 1e-5f);
    ExpectNear(Rules::CoreScale(beam, &Wide, false), {0.5f, 1.84f, 1}, 1e-5f);
    ProjectileConfig glowing = beam;
    glowing.GlowScale = 2;
    // The glow scale multiplies both axes: 1.02 * 2 * 0.5 = 1.02 and 1.05 * 2 * 2 = 4.2.
    ExpectNear(Rules::GlowScale(glowing, &Wide), {1.02f, 4.2f, 1}, 1e-5f);

    const ProjectileConfig shot = Config(Style::Shot, Theme::Pierce);
    EXPECT_EQ(Rules::PartSprite(shot), ProjectileVfxMaterials::Disc());
    EXPECT_TRUE(Rules::FlipMainSprite(shot));
    ExpectNear(Rules::VisualRotation(shot) * Vector3::Right(), {-1, 0, 0}, 1e-5f);
    ExpectNear(Rules::StreakPosition(shot), {-0.78f, 0, 0}, 1e-6f);
}

TEST_F(ProjectileVfxRulesTest, CoreAndGlowTakeTheThemeFactorsOnShotsOnly) {
    ProjectileConfig shot = Config(Style::Shot, Theme::Missile);
    ExpectNear(Rules::CoreScale(shot, nullptr, false), {1.8f, 0.56f, 1}, 1e-5f);
    // The flag shrinks the core unevenly, to 0.4 of its length and 0.2 of its width.
    ExpectNear(Rules::CoreScale(shot, nullptr, true), {0.72f, 0.112f, 1}, 1e-5f);
    // A glow scale below 1 counts as 1.
    shot.GlowScale = 0.5f;
    ExpectNear(Rules::GlowScale(shot, nullptr), {1.55f, 0.62f, 1}, 1e-5f);
    shot.GlowScale = 2;
    ExpectNear(Rules::GlowScale(shot, nullptr), {3.1f, 1.24f, 1}, 1e-5f);

    // A burst's core drops the theme and keeps only the normalisation of 0.5 and 2. Its glow still
    // has the missile's 1.55 by 0.62, the same as the shot above.
    const ProjectileConfig burst = Config(Style::Burst, Theme::Missile);
    ExpectNear(Rules::CoreScale(burst, &Wide, false), {0.5f, 2, 1}, 1e-5f);
    ExpectNear(Rules::GlowScale(burst, nullptr), {1.55f, 0.62f, 1}, 1e-5f);
}

TEST_F(ProjectileVfxRulesTest, StreakColourMixesSparkTowardsGlowWithTheAlphaOfStyleOrTheme) {
    ProjectileConfig config = Config(Style::Shot, Theme::Explode);
    config.SparkColor = {1, 0, 0, 0.3f};
    config.GlowColor = {0, 0, 1, 0.9f};
    const engine::Color shot = Rules::StreakColor(config);
    // The mix goes 45% of the way from spark to glow, so red falls from 1 to 0.55 and blue rises
    // to 0.45. The alpha is neither input's 0.3 nor 0.9, but a value set by theme or style.
    EXPECT_FLOAT_EQ(shot.r, 0.55f);
    EXPECT_FLOAT_EQ(shot.g, 0);
    EXPECT_FLOAT_EQ(shot.b, 0.45f);
    EXPECT_FLOAT_EQ(shot.a, 0.62f);
    config.Style = Style::Burst;
    EXPECT_FLOAT_EQ(Rules::StreakColor(config).a, 0.18f);

    // Each channel moves 28% of the way to white, alpha included: green goes from 0.5 to 0.5 + 0.5
    // * 0.28 = 0.64, and a fully clear core ends at 0.28.
    config.CoreColor = {0, 0.5f, 1, 0};
    const engine::Color whitened = Rules::WhitenedCoreColor(config);
    EXPECT_FLOAT_EQ(whitened.r, 0.28f);
    EXPECT_FLOAT_EQ(whitened.g, 0.64f);
    EXPECT_FLOAT_EQ(whitened.b, 1);
    EXPECT_FLOAT_EQ(whitened.a, 0.28f);
}

TEST_F(ProjectileVfxRulesTest, ParticleSizeNeedsBothComponentsElseTheSizeServes) {
    ProjectileConfig config = Config(Style::Shot, Theme::Default);
    // One zero component discards the whole particle size; the valid 0.3 is not combined with the
    // other size's height.
    config.ParticleSize = {0.3f, 0};
    EXPECT_EQ(Rules::ParticleSize(config), config.Size);
    config.ParticleSize = {0.3f, 0.1f};
    EXPECT_EQ(Rules::ParticleSize(config), config.ParticleSize);
}

TEST_F(ProjectileVfxRulesTest, TinySpritesAreNormalisedAsIfAThousandthOfAUnit) {
    // No width but a normal height: the width counts as 0.001 units and gives 1 / 0.001 = 1000,
    // while 50 pixels at 100 per unit give 1 / 0.5 = 2.
    const engine::Sprite empty{.name = "Empty", .rect = {0, 0, 0, 50}, .pixelsPerUnit = 100};
    const engine::Vector2 n = Rules::SpriteNormalizeScale(&empty);
    EXPECT_FLOAT_EQ(n.x, 1000);
    EXPECT_FLOAT_EQ(n.y, 2);
    EXPECT_EQ(Rules::SpriteNormalizeScale(nullptr), engine::Vector2::One());
}

}  // namespace
}  // namespace quorbit
