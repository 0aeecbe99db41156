/*
 * Checks how a projectile config is restyled in place according to its weapon type and the visual
 * style it already carries. Each case builds a neutral config with Unit, passes it through Apply
 * and reads the changed fields back, so a field that still has its Unit value was left alone. One
 * test covers the numeric factors in a table, another the colours, layers, effect templates and
 * homing. Apply also fills in the external effect's path and scale, which is why its tests run on
 * the asset fixture, while the theme lookup needs none.
 */
#include "projectiles/WeaponProjectileStyleRules.h"

#include <gtest/gtest.h>

#include "ProjectileAssetTest.h"

namespace quorbit {
namespace {

using Rules = WeaponProjectileStyleRules;
using Style = ProjectileVisualStyle;

// Every factor 1, so a styled field shows its factor.
ProjectileConfig Unit(Style style) {
    // The three alphas differ from each other and from 1, so a test can tell whether a recoloured
    // field kept its own alpha. The arc starts at 5, well above the arcs some styles set, which
    // makes a changed arc easy to tell from an untouched one. Designated initialisers must follow
    // the declaration order of ProjectileConfig's members.
    return {.Style = style,
            .CoreColor = {0.5f, 0.5f, 0.5f, 0.3f},
            .GlowColor = {0, 0, 0, 0.4f},
            .SmokeColor = {0, 0, 0, 0.6f},
            .Size = {1, 1},
            .TrailTime = 1,
            .TrailWidth = 1,
            .GlowScale = 1,
            .ParticleRateScale = 1,
            .BurstParticleScale = 1,
            .SmokeSizeScale = 1,
            .SparkSizeScale = 1,
            .SparkSpeedScale = 1,
            .SparkLifetimeScale = 1,
            .UseSmoke = true,
            .Speed = 1,
            .MinDuration = 1,
            .ArcHeight = 5,
            .SortingLayerName = "VFX"};
}

TEST(WeaponProjectileStyleRules, ThemesFollowTheWeaponType) {
    // Raw numbers tie each theme to the weapon type's stored value and allow values outside the
    // enum: 7 and -3 must both fall back to Default. Type 6 is ThreeAttack, whose theme has the
    // different name Chain.
    const std::pair<int, ProjectileVfxTheme> cases[] = {
        {0, ProjectileVfxTheme::Projectile}, {1, ProjectileVfxTheme::Spread},  {2, ProjectileVfxTheme::Pierce},
        {3, ProjectileVfxTheme::Explode},    {4, ProjectileVfxTheme::Missile}, {5, ProjectileVfxTheme::Laser},
        {6, ProjectileVfxTheme::Chain},      {7, ProjectileVfxTheme::Default}, {-3, ProjectileVfxTheme::Default},
    };
    for (const auto& [type, theme] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Rules::ThemeOf(static_cast<WeaponType>(type)), theme);
    }
}

class WeaponProjectileStyleRulesTest : public testing_projectiles::ProjectileAssetTest {};

TEST_F(WeaponProjectileStyleRulesTest, TypeAndStylePickTheFactors) {
    // Rows are filled by position, so a field added or moved here shifts the numbers in every row,
    // and with so many floats the compiler would not notice.
    struct Case {
        const char* label;
        WeaponType type;
        Style style;
        engine::Vector2 size;
        float trailTime, trailWidth, glow, particleRate, burstParticle, smoke, spark, sparkSpeed, sparkLifetime, speed;
        // The resulting height, not a factor: 5 means that Apply left the arc alone.
        float arc;
    };
    // Explode and Missile appear with two styles each because the style changes their factors. An
    // explode shot grows to 1.42 and flies with an arc of 0.2, while its burst grows to 1.05 and
    // has no arc. The unknown type must leave all these fields as Unit set them.
    const Case cases[] = {
        {"projectile",
         WeaponType::Projectile,
         Style::Shot,
         {1.28f, 0.92f},
         1.05f,
         0.82f,
         0.95f,
         0.72f,
         1,
         0.72f,
         1.05f,
         1,
         1,
         1,
         5},
        {"spread",
         WeaponType::Spread,
         Style::Shot,
         {1.02f, 0.78f},
         0.72f,
         0.72f,
         0.84f,
         0.62f,
         1,
         0.58f,
         1.05f,
         1.45f,
         0.65f,
         1,
         5},
        {"pierce",
         WeaponType::Pierce,
         Style::Beam,
         {1.65f, 0.72f},
         1.55f,
         0.72f,
         1.12f,
         0.95f,
         1,
         0.52f,
         0.86f,
         1.45f,
         0.82f,
         1,
         5},
        {"explode shot",
         WeaponType::Explode,
         Style::Shot,
         {1.42f, 1.42f},
         1.08f,
         1.22f,
         1.22f,
         1.12f,
         1.08f,
         1.42f,
         0.95f,
         0.72f,
         1.18f,
         0.82f,
         0.2f},
        {"explode burst",
         WeaponType::Explode,
         Style::Burst,
         {1.05f, 1.05f},
         1,
         0.92f,
         0.88f,
         0.78f,
         0.9f,
         1.15f,
         0.95f,
         0.9f,
         0.88f,
         1,
         0},
        {"missile beam",
         WeaponType::Missile,
         Style::Beam,
         {1.55f, 0.55f},
         2,
         0.78f,
         0.95f,
         1.45f,
         1,
         0.92f,
         1.22f,
         1.12f,
         1.05f,
         1.32f,
         0.64f},
        {"missile burst",
         WeaponType::Missile,
         Style::Burst,
         {0.34f, 0.34f},
         0.78f,
         0.62f,
         0.34f,
         0.85f,
         1.15f,
         1.25f,
         1.25f,
         2,
         0.9f,
         1,
         0},
        {"laser",
         WeaponType::Laser,
         Style::Shot,
         {1.45f, 0.48f},
         0.75f,
         1.15f,
         1.25f,
         1,
         1,
         1,
         1.9f,
         0.35f,
         1.55f,
         1,
         5},
        {"three attack",
         WeaponType::ThreeAttack,
         Style::Shot,
         {1.34f, 0.7f},
         1.42f,
         0.82f,
         1.18f,
         1.05f,
         1,
         0.55f,
         1.45f,
         1.75f,
         0.92f,
         2.8f,
         5},
        {"unknown", static_cast<WeaponType>(9), Style::Shot, {1, 1}, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Apply writes into the config it is given, so each row needs a fresh one; a reused config
        // would carry the previous row's changes.
        ProjectileConfig config = Unit(c.style);
        Rules::Apply(config, c.type);
        EXPECT_FLOAT_EQ(config.Size.x, c.size.x);
        EXPECT_FLOAT_EQ(config.Size.y, c.size.y);
        EXPECT_FLOAT_EQ(config.TrailTime, c.trailTime);
        EXPECT_FLOAT_EQ(config.TrailWidth, c.trailWidth);
        EXPECT_FLOAT_EQ(config.GlowScale, c.glow);
        EXPECT_FLOAT_EQ(config.ParticleRateScale, c.particleRate);
        EXPECT_FLOAT_EQ(config.BurstParticleScale, c.burstParticle);
        EXPECT_FLOAT_EQ(config.SmokeSizeScale, c.smoke);
        EXPECT_FLOAT_EQ(config.SparkSizeScale, c.spark);
        EXPECT_FLOAT_EQ(config.SparkSpeedScale, c.sparkSpeed);
        EXPECT_FLOAT_EQ(config.SparkLifetimeScale, c.sparkLifetime);
        EXPECT_FLOAT_EQ(config.Speed, c.speed);
        EXPECT_FLOAT_EQ(config.ArcHeight, c.arc);
    }
}

TEST_F(WeaponProjectileStyleRulesTest, ColoursLayersAndTemplatesFollowTheType) {
    ProjectileConfig spread = Unit(Style::Burst);
    Rules::Apply(spread, WeaponType::Spread);
    // Red, green and blue are replaced, but the alphas 0.4 and 0.6 still come from Unit, so a
    // config keeps its own transparency.
    EXPECT_EQ(spread.GlowColor, (engine::Color{0.55f, 0.95f, 1, 0.4f}));
    EXPECT_EQ(spread.SmokeColor, (engine::Color{0.55f, 0.95f, 1, 0.6f}));
    EXPECT_EQ(spread.ExternalVfxPath, "Prefabs/VFX/SpaceShooter/P1/Projectiles/LaserProjectiles/pref_Laser_Hit_01");
    EXPECT_EQ(spread.VfxTheme, ProjectileVfxTheme::Spread);

    for (Style style : {Style::Shot, Style::Beam, Style::Burst}) {
        SCOPED_TRACE(static_cast<int>(style));
        ProjectileConfig explode = Unit(style);
        Rules::Apply(explode, WeaponType::Explode);
        // Only the explode shot moves to the lower layer; its beam and burst stay on the layer
        // Unit gave them.
        EXPECT_EQ(explode.SortingLayerName, style == Style::Shot ? "UnderVFX" : "VFX");
        // The catalog has no beam templates, so the path is empty for that style and filled for
        // the other two.
        EXPECT_EQ(explode.ExternalVfxPath.empty(), style == Style::Beam);
    }

    ProjectileConfig missile = Unit(Style::Burst);
    Rules::Apply(missile, WeaponType::Missile);
    EXPECT_FLOAT_EQ(missile.HomingTurnRateDegrees, 420);
    // A missile burst is made fainter: the core alpha drops from 0.3 to 0.12 and the glow alpha
    // from 0.4 to 0.2.
    EXPECT_FLOAT_EQ(missile.CoreColor.a, 0.12f);
    EXPECT_FLOAT_EQ(missile.GlowColor.a, 0.2f);

    ProjectileConfig laser = Unit(Style::Shot);
    Rules::Apply(laser, WeaponType::Laser);
    // The core's red moves only from 0.5 to 0.568, so the starting colour is not simply kept,
    // while the alpha rises from 0.3 to fully opaque.
    EXPECT_FLOAT_EQ(laser.CoreColor.r, 0.568f);
    EXPECT_FLOAT_EQ(laser.CoreColor.a, 1);
    EXPECT_EQ(laser.SparkColor, (engine::Color{0.4f, 0.95f, 1, 0.95f}));
    // Unit turns smoke on, so this shows that the laser rule switches it off.
    EXPECT_FALSE(laser.UseSmoke);

    ProjectileConfig chain = Unit(Style::Shot);
    Rules::Apply(chain, WeaponType::ThreeAttack);
    // The minimum duration drops from 1 to 0.055, in line with the speed factor of 2.8 in the
    // table above; a high minimum would hold back such a fast shot.
    EXPECT_FLOAT_EQ(chain.MinDuration, 0.055f);
    EXPECT_EQ(chain.VfxTheme, ProjectileVfxTheme::Chain);

    ProjectileConfig unknown = Unit(Style::Burst);
    Rules::Apply(unknown, static_cast<WeaponType>(9));
    // An unknown type gets no template, yet the scale is still the catalog's burst fallback of
    // 0.36. The glow also takes a default colour and keeps Unit's alpha of 0.4.
    EXPECT_EQ(unknown.ExternalVfxPath, "");
    EXPECT_EQ(unknown.ExternalVfxScale, (engine::Vector3{0.36f, 0.36f, 0.36f}));
    EXPECT_EQ(unknown.GlowColor, (engine::Color{1, 0.9f, 0.3f, 0.4f}));
    EXPECT_EQ(unknown.VfxTheme, ProjectileVfxTheme::Default);
}

}  // namespace
}  // namespace quorbit
