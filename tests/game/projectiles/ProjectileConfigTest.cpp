/*
 * Checks the numbers that projectile configs end up with, from the plain shot, beam and burst
 * factories to the factories for each weapon type. The early tests pin the building blocks alone:
 * colours, tier bands, grade growth, global scale and burst sizes. The later ones pin the stacked
 * result, where style, grade and global factors are multiplied together, so a change to one table
 * moves several expected values there. Weapon configs are built in an assets folder with no tuning
 * unless the test writes some. The last test holds the overloads that rebuild a record in place to
 * the result of those that return a new one.
 */
#include "projectiles/ProjectileConfig.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProjectileAssetTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using nlohmann::json;
using testing_support::ExpectNear;
using Config = ProjectileConfig;
using Style = ProjectileVisualStyle;

void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

void ExpectSize(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// Lets the tests use grades as numbers, including ones above the highest named grade.
constexpr auto Grade(int value) { return static_cast<WeaponGrade>(value); }

TEST(ProjectileConfig, BaseFactoriesMixTheColourTowardsWhiteAndIgnoreItsAlpha) {
    // The alpha of 0.2 must appear in no result; each colour has an alpha of its own. The core
    // moves 42 % of the way to white, so green and blue go from 0 to 0.42 while red stays at 1.
    const engine::Color red{1, 0, 0, 0.2f};
    const Config shot = Config::Shot("S", red);
    ExpectColor(shot.CoreColor, {1, 0.42f, 0.42f, 1});
    ExpectColor(shot.SparkColor, {1, 0.576f, 0.288f, 0.85f});
    ExpectColor(shot.GlowColor, {1, 0, 0, 0.72f});
    ExpectColor(shot.SmokeColor, {1, 0, 0, 0.48f});
    const Config beam = Config::Beam("B", red, 6);
    ExpectColor(beam.CoreColor, shot.CoreColor);
    // The length goes into x unchanged and the thickness is a fixed 0.14 in y.
    ExpectSize(beam.Size, {6, 0.14f});
    EXPECT_FALSE(beam.UseSmoke);
    const Config burst = Config::Burst("X", red, 2);
    ExpectColor(burst.CoreColor, {1, 1, 1, 0.45f});
    ExpectColor(burst.SparkColor, {1, 0.86f, 0.35f, 0.9f});
    EXPECT_FLOAT_EQ(burst.TrailWidth, 0.5f);
    EXPECT_EQ(burst.SortingLayerName, "OverVFX");
    EXPECT_EQ(burst.SortingOrder, Config::FrontHitSortingOrder);
    EXPECT_EQ(shot.SortingLayerName, "VFX");
    EXPECT_EQ(shot.SortingOrder, Config::ShotSortingOrder);
    EXPECT_FALSE(shot.SuppressAudio || beam.SuppressAudio || burst.SuppressAudio);
}

TEST(ProjectileConfig, VisualTierFollowsTheGradeBands) {
    // Each band is tested at both of its ends: 0 to 1, 2 to 3, 4 to 6, and 7 upwards. Grade 20
    // shows that the top band is open, so an unknown high grade still gets a valid tier.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {12, 3}, {20, 3}};
    for (const auto& [grade, tier] : cases) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(Config::VisualTierOf(Grade(grade)), tier);
    }
}

TEST(ProjectileConfig, GradeDLeavesTheLookAloneAndGradesAboveZZZGrowLikeZZZ) {
    const Config base = Config::Shot("S", {1, 1, 1});
    Config graded = base;
    Config::ApplyGrade(graded, WeaponGrade::D);
    ExpectSize(graded.Size, base.Size);
    EXPECT_FLOAT_EQ(graded.TrailWidth, base.TrailWidth);
    EXPECT_FLOAT_EQ(graded.GlowScale, base.GlowScale);
    EXPECT_FLOAT_EQ(graded.LingerTime, base.LingerTime);
    EXPECT_EQ(graded.WeaponVisualTier, 0);

    Config top = base;
    Config above = base;
    Config::ApplyGrade(top, WeaponGrade::ZZZ);
    Config::ApplyGrade(above, Grade(15));
    ExpectSize(above.Size, top.Size);
    EXPECT_FLOAT_EQ(above.TrailTime, top.TrailTime);
    EXPECT_FLOAT_EQ(above.ParticleRateScale, top.ParticleRateScale);
    EXPECT_EQ(above.WeaponVisualTier, 3);
    // The growth stops at ZZZ, but the config still records the grade it was given.
    EXPECT_EQ(above.WeaponGrade, Grade(15));
    // 0.36 x 1.264 x 1.22; trail width and glow end at their caps.
    ExpectSize(top.Size, {0.36f * 1.264f * 1.22f, 0.22f * 1.264f * 1.22f});
    EXPECT_FLOAT_EQ(top.TrailTime, 0.476f);
    EXPECT_FLOAT_EQ(top.TrailWidth, 0.46f);
    EXPECT_FLOAT_EQ(top.GlowScale, 4.25f);
    // 1.62 is the particle factor of tier 3, as 1.22 above is its size factor. The other numbers,
    // 1.96 and 1.264, are the growth of the grade itself, so ApplyGrade includes the tier step and
    // a caller must not apply it a second time.
    EXPECT_NEAR(top.ParticleRateScale, 1.96f * 1.62f, 1e-5f);
}

TEST(ProjectileConfig, GradeCapsBurstsAndGrowsAnExternalEffectByStyle) {
    // Grade D adds no growth, so what changes here comes from the burst caps alone. The trail
    // width, for example, starts at 0.5 for a radius of 2 and is cut to 0.42.
    Config burst = Config::Burst("X", {1, 1, 1}, 2);
    Config::ApplyGrade(burst, WeaponGrade::D);
    ExpectSize(burst.Size, {1.05f, 1.05f});
    EXPECT_FLOAT_EQ(burst.TrailWidth, 0.42f);
    EXPECT_FLOAT_EQ(burst.LingerTime, 0.55f);

    struct Case {
        Style style;
        const char* path;
        float factor;
    };
    // A path of blanks counts as no external effect, so the beam's scale must stay as it was. With
    // a real path the burst's {1, 2, 3} becomes {1.35, 2.7, 4.05}.
    const Case cases[] = {{Style::Burst, "Fx", 1.35f}, {Style::Shot, "Fx", 1.18f}, {Style::Beam, " ", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Config config;
        config.Style = c.style;
        config.ExternalVfxPath = c.path;
        config.ExternalVfxScale = {1, 2, 3};
        Config::ApplyGrade(config, WeaponGrade::ZZZ);
        ExpectNear(config.ExternalVfxScale, engine::Vector3{1, 2, 3} * c.factor);
    }
}

TEST(ProjectileConfig, TierStepAndGlobalScaleMultiplyByTheirTables) {
    struct Case {
        int tier;
        float size, trailWidth, glow, particles;
    };
    // Tier 5 repeats the row of tier 3, because tiers past the last one are clamped to it.
    const Case tiers[] = {{0, 1, 1, 1, 1},
                          {1, 1.06f, 1.12f, 1.06f, 1.12f},
                          {2, 1.13f, 1.28f, 1.14f, 1.34f},
                          {3, 1.22f, 1.48f, 1.26f, 1.62f},
                          {5, 1.22f, 1.48f, 1.26f, 1.62f}};
    // Every scaled field starts at 1, so each result is the bare factor from the table. Designated
    // initializers must follow the order in which ProjectileConfig declares its fields.
    const Config unit{.Size = {1, 1},
                      .TrailWidth = 1,
                      .GlowScale = 1,
                      .ParticleRateScale = 1,
                      .BurstParticleScale = 1,
                      .SmokeSizeScale = 1,
                      .SparkSizeScale = 1};
    for (const Case& c : tiers) {
        SCOPED_TRACE(c.tier);
        Config config = unit;
        Config::ApplyTierStep(config, c.tier);
        ExpectSize(config.Size, {c.size, c.size});
        EXPECT_FLOAT_EQ(config.SmokeSizeScale, c.size);
        EXPECT_FLOAT_EQ(config.TrailWidth, c.trailWidth);
        EXPECT_FLOAT_EQ(config.GlowScale, c.glow);
        EXPECT_FLOAT_EQ(config.BurstParticleScale, c.particles);
    }

    // Size is the one field checked here whose factor depends on the style. A beam keeps its
    // length, since x has to go on spanning the distance to the target, and grows 1.1 times
    // thicker; shots and bursts shrink evenly.
    const std::pair<Style, engine::Vector2> styles[] = {
        {Style::Shot, {0.72f, 0.72f}}, {Style::Beam, {1, 1.1f}}, {Style::Burst, {0.52f, 0.52f}}};
    for (const auto& [style, size] : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        Config config = unit;
        config.Style = style;
        Config::ApplyGlobalVisualScale(config);
        ExpectSize(config.Size, size);
        EXPECT_FLOAT_EQ(config.SparkSizeScale, 0.52f);
        EXPECT_FLOAT_EQ(config.TrailWidth, 0.72f);
        EXPECT_FLOAT_EQ(config.GlowScale, 0.62f);
        EXPECT_FLOAT_EQ(config.BurstParticleScale, 0.58f);
    }
}

TEST(ProjectileConfig, BurstSizesGrowWithTheGradeAndParticlesStayWithinTheDamageRadius) {
    struct Case {
        WeaponType type;
        WeaponGrade grade;
        float radius;
        float core, particle;
    };
    // The core size takes no radius, but the particle size is limited by it: the spread burst of
    // radius 0.05 keeps its 0.45 core while its particles shrink to 0.115. At a radius of 3 the
    // type and grade decide. Grade 30 checks that a grade beyond the named ones still gives a
    // bounded size.
    const Case cases[] = {
        {WeaponType::Missile, WeaponGrade::ZZZ, 3, 0.72f, 2.1f},
        {WeaponType::Explode, WeaponGrade::D, 3, 0.42f, 1.1f},
        {WeaponType::Pierce, Grade(6), 3, 0.6f, 1.45f},
        {WeaponType::Projectile, Grade(30), 3, 0.75f, 1.8f},
        {WeaponType::Spread, WeaponGrade::D, 0.05f, 0.45f, 0.115f},
        {WeaponType::Missile, WeaponGrade::D, 1, 0.48f, 1.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_FLOAT_EQ(Config::BurstCoreSize(c.type, c.grade), c.core);
        EXPECT_FLOAT_EQ(Config::BurstParticleVisualSize(c.type, c.grade, c.radius), c.particle);
    }
}

class ProjectileConfigWeaponTest : public testing_projectiles::ProjectileAssetTest {};

TEST_F(ProjectileConfigWeaponTest, WeaponFactoriesStackStyleGradeAndGlobalScale) {
    struct Case {
        const char* label;
        Config config;
        const char* key;
        engine::Vector2 size;
        float trailWidth, glow;
        const char* layer;
        int order;
        const char* path;
        engine::Vector3 scale;
    };
    const char* plasma01 = "Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_01";
    const char* plasma04 = "Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_04";
    const char* plasma05 = "Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_05";
    // Sizes trace back through the factors. The grade D projectile shot is 0.36 x 1.28 x 0.72 =
    // 0.331776 long, from base size, style and global scale. The explode beam is 4 x 1.42 = 5.68
    // long, with no global factor on its length, and 0.14 x 1.42 x 1.1 = 0.21868 thick. The two
    // high-grade shots sit at their caps, which are applied before the global scale: 0.46 x 0.72 =
    // 0.3312 for the trail and 4.25 x 0.62 = 2.635 for the glow.
    const Case cases[] = {
        {"projectile shot D",
         Config::ForWeaponShot(WeaponType::Projectile, WeaponGrade::D),
         "Shot_Projectile",
         {0.331776f, 0.145728f},
         0.17712f,
         2.2382f,
         "VFX",
         20,
         plasma01,
         {0.36f, 0.36f, 0.36f}},
        {"laser shot X",
         Config::ForWeaponShot(WeaponType::Laser, WeaponGrade::X),
         "Shot_Laser",
         {0.5291376f, 0.1070439f},
         0.3312f,
         2.635f,
         "VFX",
         20,
         plasma05,
         {0.6851f, 0.3978f, 0.7956f}},
        {"explode shot ZZZ",
         Config::ForWeaponShot(WeaponType::Explode, WeaponGrade::ZZZ),
         "Shot_Explode",
         {0.5675841f, 0.3468570f},
         0.3312f,
         2.635f,
         "UnderVFX",
         20,
         plasma04,
         {0.5192f, 0.5192f, 0.5192f}},
        {"explode beam D",
         Config::ForWeaponBeam(WeaponType::Explode, WeaponGrade::D, 4),
         "Beam_Explode",
         {5.68f, 0.21868f},
         0.281088f,
         2.11792f,
         "VFX",
         20,
         "",
         {}},
        {"projectile burst D",
         Config::ForWeaponBurst(WeaponType::Projectile, WeaponGrade::D, 1),
         "Burst_Projectile",
         {0.29952f, 0.21528f},
         0.06642f,
         0.91295f,
         "OverVFX",
         60,
         "Prefabs/VFX/SpaceShooter/P1/Projectiles/LaserProjectiles/pref_Laser_Hit_01",
         {0.36f, 0.36f, 0.36f}},
        {"missile burst ZZZ",
         Config::ForWeaponBurst(WeaponType::Missile, WeaponGrade::ZZZ, 2),
         "Burst_Missile",
         {0.1963006f, 0.1963006f},
         0.1831383f,
         1.1147724f,
         "UnderVFX",
         -100,
         "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Hit_03",
         {1.2f, 1.2f, 1.2f}},
        {"explode muzzle D",
         Config::ForWeaponMuzzle(WeaponType::Explode, WeaponGrade::D),
         "Muzzle_Explode",
         {0.2912f, 0.2912f},
         0.0864f,
         0.84568f,
         "OverVFX",
         100,
         "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Flare_01",
         {0.36f, 0.36f, 0.36f}},
        {"spread muzzle S",
         Config::ForWeaponMuzzle(WeaponType::Spread, WeaponGrade::S),
         "Muzzle_Spread",
         {0.268510f, 0.268510f},
         0.0864f,
         0.992f,
         "OverVFX",
         100,
         "Prefabs/VFX/SpaceShooter/P2/Projectile/WaveProjectiles/pref_Wave_Flare_03",
         {0.36f, 0.36f, 0.36f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.config.Key, c.key);
        ExpectSize(c.config.Size, c.size);
        EXPECT_NEAR(c.config.TrailWidth, c.trailWidth, 1e-5f);
        EXPECT_NEAR(c.config.GlowScale, c.glow, 1e-5f);
        EXPECT_EQ(c.config.SortingLayerName, c.layer);
        EXPECT_EQ(c.config.SortingOrder, c.order);
        EXPECT_EQ(c.config.ExternalVfxPath, c.path);
        // The scale matters only with an effect to apply it to, so a row without a path leaves it
        // unchecked.
        if (*c.path) ExpectNear(c.config.ExternalVfxScale, c.scale);
    }
}

TEST_F(ProjectileConfigWeaponTest, WeaponFactoriesCarryTheirTypesTimingsAndFlags) {
    const Config missile = Config::ForWeaponBurst(WeaponType::Missile, WeaponGrade::ZZZ, 2);
    EXPECT_FLOAT_EQ(missile.Duration, 0.27f);
    EXPECT_FLOAT_EQ(missile.MinDuration, 0.27f);
    // The damage radius passed in is carried over unscaled, so the external effect can be matched
    // to the area that is hit.
    EXPECT_FLOAT_EQ(missile.ExternalVfxWorldRadius, 2);
    EXPECT_FLOAT_EQ(missile.LingerTime, 0.55f);
    EXPECT_FLOAT_EQ(missile.CoreColor.a, 0.12f);
    EXPECT_FLOAT_EQ(missile.GlowColor.a, 0.2f);
    // The same 2.1 as BurstParticleVisualSize gives at a radius of 3: a radius of 2 does not limit
    // it yet, and the global burst factor of 0.52 is not applied to particles.
    ExpectSize(missile.ParticleSize, {2.1f, 2.1f});

    const Config laserBurst = Config::ForWeaponBurst(WeaponType::Laser, WeaponGrade::B, 1);
    EXPECT_EQ(laserBurst.SortingLayerName, "UnderVFX");
    EXPECT_EQ(laserBurst.SortingOrder, Config::BehindTargetHitSortingOrder);

    const Config laser = Config::ForWeaponShot(WeaponType::Laser, WeaponGrade::X);
    // This core lies 28 % of the way from the glow colour to white, not the 42 % of a plain shot:
    // red is 0.4 + 0.6 x 0.28 = 0.568 and green 0.95 + 0.05 x 0.28 = 0.964.
    ExpectColor(laser.CoreColor, {0.568f, 0.964f, 1, 1});
    ExpectColor(laser.GlowColor, {0.4f, 0.95f, 1, 0.95f});
    EXPECT_FALSE(laser.UseSmoke);
    EXPECT_EQ(laser.WeaponVisualTier, 3);
    EXPECT_EQ(laser.VfxTheme, ProjectileVfxTheme::Laser);

    const Config beam = Config::ForWeaponBeam(WeaponType::Explode, WeaponGrade::D, 4);
    EXPECT_FLOAT_EQ(beam.ArcHeight, 0.2f);
    EXPECT_FLOAT_EQ(beam.Speed, 65.6f);

    // One type with smoke and one without; the other muzzle settings are common to both.
    for (WeaponType type : {WeaponType::Explode, WeaponType::Spread}) {
        SCOPED_TRACE(static_cast<int>(type));
        const Config muzzle = Config::ForWeaponMuzzle(type, WeaponGrade::S);
        EXPECT_EQ(muzzle.Style, Style::Burst);
        EXPECT_TRUE(muzzle.FollowParent);
        EXPECT_TRUE(muzzle.UseSpark);
        EXPECT_EQ(muzzle.UseSmoke, type == WeaponType::Explode);
        EXPECT_FLOAT_EQ(muzzle.Duration, 0.5f);
        EXPECT_FLOAT_EQ(muzzle.LingerTime, 0.01f);
        EXPECT_FLOAT_EQ(muzzle.ParticleRateScale, 0);
    }
    const Config explodeMuzzle = Config::ForWeaponMuzzle(WeaponType::Explode, WeaponGrade::D);
    // 0.85 x the global particle factor of 0.58. With the particle rate at 0, this burst scale is
    // what remains to give a muzzle its particles.
    EXPECT_FLOAT_EQ(explodeMuzzle.BurstParticleScale, 0.493f);
    EXPECT_FLOAT_EQ(explodeMuzzle.SmokeSizeScale, 1.15f * 0.38f * 0.52f);
    // Speed takes no global factor, unlike the smoke size above, which ends in 0.52.
    EXPECT_FLOAT_EQ(explodeMuzzle.SparkSpeedScale, 0.9f * 1.55f);

    for (WeaponGrade grade : {WeaponGrade::D, WeaponGrade::SS, WeaponGrade::ZZZ}) {
        SCOPED_TRACE(static_cast<int>(grade));
        const Config pulse = Config::ForChargedLaserBeam(grade);
        EXPECT_EQ(pulse.Key, "BeamPulse_Laser");
        EXPECT_EQ(pulse.ExternalVfxPath, "");
        // A pulse is drawn by the beam layers alone and moves with its parent, so smoke, sparks
        // and an external effect all have to be off at every grade.
        EXPECT_TRUE(pulse.ContinuousBeam && pulse.BeamOnly && pulse.FollowParent);
        EXPECT_FALSE(pulse.UseSmoke || pulse.UseSpark);
        EXPECT_FLOAT_EQ(pulse.LingerTime, 0.01f);
        EXPECT_EQ(pulse.ExternalVfxScale, engine::Vector3{});
        EXPECT_EQ(pulse.WeaponGrade, grade);
    }
}

TEST_F(ProjectileConfigWeaponTest, EffectTuningRetunesShotsAndScalesMuzzlesWhenItIsLoaded) {
    // Written before the first factory call, so the configs built below can pick it up. Type 0 is
    // the projectile weapon, and the entry changes that type alone.
    Tuning(json::array({{{"Type", 0},
                         {"ShotVfxPath", "Fx/TunedShot"},
                         {"ShotScale", {1, 1, 1}},
                         {"ShotTrailLengthMultiplier", 2},
                         {"MuzzleGradeScales", {2}}}}));
    const Config shot = Config::ForWeaponShot(WeaponType::Projectile, WeaponGrade::D);
    EXPECT_EQ(shot.ExternalVfxPath, "Fx/TunedShot");
    // The tuned shot scale replaces the built-in 0.36 rather than multiplying it.
    ExpectNear(shot.ExternalVfxScale, {1, 1, 1});
    EXPECT_FLOAT_EQ(shot.ExternalTrailLengthMultiplier, 2);
    const Config muzzle = Config::ForWeaponMuzzle(WeaponType::Projectile, WeaponGrade::D);
    // Muzzle scales do multiply: grade D takes the first entry, and 0.36 x 2 = 0.72.
    ExpectNear(muzzle.ExternalVfxScale, {0.72f, 0.72f, 0.72f});
    // The general tuning step leaves muzzles alone.
    EXPECT_EQ(muzzle.ExternalVfxPath, "Prefabs/VFX/SpaceShooter/P2/Projectile/EnergyProjectiles/pref_Energy_Flare_04");
    // Pierce has no entry, so it keeps its built-in effect even while tuning is loaded.
    const Config untouched = Config::ForWeaponShot(WeaponType::Pierce, WeaponGrade::D);
    EXPECT_EQ(untouched.ExternalVfxPath,
              "Prefabs/VFX/SpaceShooter/P2/Projectile/EnergyProjectiles/pref_Energy_Projectile_02");
}

TEST_F(ProjectileConfigWeaponTest, ARecordRebuiltInPlaceIsTheFreshOneWithNothingOfItsLastLook) {
    // Compares the fields that a shot, muzzle or burst could inherit from the record's earlier
    // use. The callbacks are checked for being empty instead, as a fresh config has none.
    const auto expectSame = [](const Config& rebuilt, const Config& fresh, const char* label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(rebuilt.Key, fresh.Key);
        EXPECT_EQ(rebuilt.Style, fresh.Style);
        EXPECT_EQ(rebuilt.ExternalVfxPath, fresh.ExternalVfxPath);
        ExpectNear(rebuilt.ExternalVfxScale, fresh.ExternalVfxScale);
        EXPECT_FLOAT_EQ(rebuilt.ExternalVfxWorldRadius, fresh.ExternalVfxWorldRadius);
        EXPECT_FLOAT_EQ(rebuilt.ViewportVisualScale, fresh.ViewportVisualScale);
        ExpectSize(rebuilt.Size, fresh.Size);
        ExpectColor(rebuilt.CoreColor, fresh.CoreColor);
        EXPECT_FLOAT_EQ(rebuilt.Duration, fresh.Duration);
        EXPECT_FLOAT_EQ(rebuilt.ArcHeight, fresh.ArcHeight);
        EXPECT_EQ(rebuilt.FollowParent, fresh.FollowParent);
        EXPECT_EQ(rebuilt.SortingLayerName, fresh.SortingLayerName);
        EXPECT_EQ(rebuilt.SortingOrder, fresh.SortingOrder);
        EXPECT_FALSE(rebuilt.OnPathTargetHit);
        EXPECT_FALSE(rebuilt.OnCompleteSimple);
        EXPECT_FALSE(rebuilt.PathHitResolver);
        EXPECT_EQ(rebuilt.CallbackState, nullptr);
    };
    // The last look: a blast impact of another type, sized to its radius, with a shot's callbacks on it.
    const auto used = [] {
        // Each value set here differs from what the rebuilt configs should hold, so a field that
        // is not reset shows up. A leftover callback would be the worst of them: it would run for
        // a projectile it was never meant for, and CallbackState would keep its object alive.
        Config config = Config::ForWeaponBurst(WeaponType::Explode, Grade(12), 3);
        config.ViewportVisualScale = 2;
        config.ArcHeight = 1;
        config.OnPathTargetHit = [](TargetModel&, engine::Vector3) {};
        config.OnCompleteSimple = [] {};
        config.PathHitResolver = [](const engine::Vector3&, const engine::Vector3&, float, float, TargetModel*,
                                    TargetModel*&, engine::Vector3&) { return false; };
        config.CallbackState = std::make_shared<int>(1);
        return config;
    };

    // The record is filled again before every rebuild, because the one before has already cleared
    // it and would hide a field that the next overload forgets.
    Config record = used();
    Config::ForWeaponShot(record, WeaponType::Missile, WeaponGrade::D);
    expectSame(record, Config::ForWeaponShot(WeaponType::Missile, WeaponGrade::D), "shot");
    record = used();
    Config::ForWeaponMuzzle(record, WeaponType::Projectile, Grade(3));
    expectSame(record, Config::ForWeaponMuzzle(WeaponType::Projectile, Grade(3)), "muzzle");
    record = used();
    Config::ForWeaponBurst(record, WeaponType::Pierce, WeaponGrade::D, 0.5f);
    expectSame(record, Config::ForWeaponBurst(WeaponType::Pierce, WeaponGrade::D, 0.5f), "burst");
}

}  // namespace
}  // namespace quorbit
