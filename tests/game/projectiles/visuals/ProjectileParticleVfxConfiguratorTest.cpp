/*
 * Checks how a recipe is written into a particle emitter and its renderer, for the smoke and the
 * spark family. A positive rate over distance selects trail mode, which loops in local space
 * without bursts; otherwise a burst count gives a single burst in world space, and the Missile
 * theme has burst values of its own. The fixture makes one object with an emitter and a renderer,
 * and the table tests configure that same emitter row after row. Each row therefore also checks
 * that settings left by the row before are overwritten. Expected sizes, speeds and lifetimes are
 * worked out from the scales named beside the tables.
 */
#include "projectiles/visuals/ProjectileParticleVfxConfigurator.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystemRenderer.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

namespace Configurator = ProjectileParticleVfxConfigurator;
using engine::Color;
using engine::MinMaxCurve;
using engine::ParticleSystemSimulationSpace;

// Colour keys at 0, 0.22 and 1 with these colours, alpha keys with their alphas.
void ExpectGradient(const engine::Gradient& actual, std::initializer_list<Color> colors) {
    ASSERT_EQ(actual.ColorKeys().size(), colors.size());
    ASSERT_EQ(actual.AlphaKeys().size(), colors.size());
    const float times[] = {0, 0.22f, 1};
    std::size_t i = 0;
    for (const Color& expected : colors) {
        const Color color = actual.ColorKeys()[i].color;
        EXPECT_NEAR(color.r, expected.r, 1e-5f) << i;
        EXPECT_NEAR(color.g, expected.g, 1e-5f) << i;
        EXPECT_NEAR(color.b, expected.b, 1e-5f) << i;
        EXPECT_NEAR(actual.AlphaKeys()[i].alpha, expected.a, 1e-5f) << i;
        EXPECT_FLOAT_EQ(actual.ColorKeys()[i].time, times[i]);
        EXPECT_FLOAT_EQ(actual.AlphaKeys()[i].time, times[i]);
        ++i;
    }
}

class ProjectileParticleVfxConfiguratorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = &engine::GameObject::Create("vfxSmoke");
        ps_ = &object_->AddComponent<engine::ParticleSystem>();
        renderer_ = &object_->AddComponent<engine::ParticleSystemRenderer>();
    }

    // Size unit S = 2 with these sizes.
    static Configurator::ParticleRecipe Recipe(float rateOverDistance, float burstCount,
                                               ProjectileVfxTheme theme = ProjectileVfxTheme::Default) {
        return {.color = {0.8f, 0.4f, 0.2f, 0.5f},
                .enabled = true,
                .rateOverDistance = rateOverDistance,
                .burstCount = burstCount,
                .size = {1, 0.5f},
                .sortingLayerName = "VFX",
                .sortingOrder = 7,
                .sizeScale = 2,
                .theme = theme};
    }

    engine::GameObject* object_ = nullptr;
    engine::ParticleSystem* ps_ = nullptr;
    engine::ParticleSystemRenderer* renderer_ = nullptr;
};

// The rows cover the choice of values per family: smoke and sparks, each as a missile burst and in
// the ordinary form. Smoke in trail mode and in an Explode burst share all their numbers here and
// differ in simulation space.
TEST_F(ProjectileParticleVfxConfiguratorTest, RecipesWriteTheirValuesPerFamily) {
    struct Case {
        const char* what;
        bool spark;
        float rateOverDistance, burstCount;
        ProjectileVfxTheme theme;
        ParticleSystemSimulationSpace space;
        MinMaxCurve lifetime, speed, size;
        float radius;
        bool noise;
        // Compared for rows with noise on; the 0 in the spark rows is not checked.
        float noiseStrength;
        std::vector<engine::Keyframe> sizeKeys;
    };
    // Spark scales: speed 2, lifetime 0.5.
    const Case cases[] = {
        {"smoke, missile burst", false, 0, 10, ProjectileVfxTheme::Missile, ParticleSystemSimulationSpace::World,
         MinMaxCurve::TwoConstants(0.36f, 0.78f), MinMaxCurve::TwoConstants(0.7f, 2.1f),
         MinMaxCurve::TwoConstants(0.36f, 0.96f), 0.16f, true, 0.68f, {{0, 0.18f}, {0.24f, 0.92f}, {1, 0.35f}}},
        {"smoke, trail", false, 3, 0, ProjectileVfxTheme::Default, ParticleSystemSimulationSpace::Local,
         MinMaxCurve::TwoConstants(0.28f, 0.62f), MinMaxCurve::TwoConstants(0.04f, 0.5f),
         MinMaxCurve::TwoConstants(0.84f, 1.9f), 0.36f, true, 0.28f, {{0, 0.32f}, {0.2f, 0.82f}, {1, 1.08f}}},
        {"smoke, burst", false, 0, 10, ProjectileVfxTheme::Explode, ParticleSystemSimulationSpace::World,
         MinMaxCurve::TwoConstants(0.28f, 0.62f), MinMaxCurve::TwoConstants(0.04f, 0.5f),
         MinMaxCurve::TwoConstants(0.84f, 1.9f), 0.36f, true, 0.28f, {{0, 0.32f}, {0.2f, 0.82f}, {1, 1.08f}}},
        {"spark, missile burst", true, 0, 10, ProjectileVfxTheme::Missile, ParticleSystemSimulationSpace::World,
         MinMaxCurve::TwoConstants(0.06f, 0.17f), MinMaxCurve::TwoConstants(4.2f, 11.2f),
         MinMaxCurve::TwoConstants(0.16f, 0.44f), 0.08f, false, 0, {{0, 1}, {1, 0}}},
        {"spark, missile theme in trail mode", true, 3, 10, ProjectileVfxTheme::Missile,
         ParticleSystemSimulationSpace::Local, MinMaxCurve::TwoConstants(0.04f, 0.11f), MinMaxCurve::Constant(0),
         MinMaxCurve::TwoConstants(0.36f, 0.84f), 0.16f, false, 0, {{0, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto recipe = Recipe(c.rateOverDistance, c.burstCount, c.theme);
        if (c.spark)
            Configurator::ConfigureSpark(ps_, ProjectileVisualStyle::Shot, recipe, 2, 0.5f);
        else
            Configurator::ConfigureSmoke(ps_, recipe);
        EXPECT_EQ(ps_->main.simulationSpace, c.space);
        // The curves are compared field by field with a tolerance because scaling leaves rounding
        // errors. The mode is checked too, since a fixed value and a range could otherwise hold
        // matching limits.
        for (auto [actual, expected] : {std::pair{&ps_->main.startLifetime, &c.lifetime},
                                        std::pair{&ps_->main.startSpeed, &c.speed}, std::pair{&ps_->main.startSize, &c.size}}) {
            EXPECT_EQ(actual->mode, expected->mode);
            EXPECT_NEAR(actual->constantMin, expected->constantMin, 1e-5f);
            EXPECT_NEAR(actual->constantMax, expected->constantMax, 1e-5f);
        }
        EXPECT_NEAR(ps_->shape.radius, c.radius, 1e-5f);
        EXPECT_EQ(ps_->shape.shapeType, engine::ParticleSystemShapeType::Circle);
        // Noise is on after the smoke rows, so the spark rows pass only if ConfigureSpark switches
        // it off again.
        EXPECT_EQ(ps_->noise.enabled, c.noise);
        if (c.noise) {
            EXPECT_FLOAT_EQ(ps_->noise.strength.constantMax, c.noiseStrength);
        }
        EXPECT_TRUE(ps_->sizeOverLifetime.enabled);
        EXPECT_EQ(ps_->sizeOverLifetime.size, MinMaxCurve::Curve(1, engine::AnimationCurve(c.sizeKeys)));
        // The upper limit is a full turn in radians, so particles start at any angle.
        EXPECT_EQ(ps_->main.startRotation, MinMaxCurve::TwoConstants(0, 6.2831855f));
        EXPECT_EQ(ps_->main.startColor.colorMax, (Color{0.8f, 0.4f, 0.2f, 0.5f}));
        EXPECT_EQ(ps_->emission.rateOverTime, MinMaxCurve::Constant(0));
    }
}

TEST_F(ProjectileParticleVfxConfiguratorTest, ColourOverLifetimeFadesFromTheShotColour) {
    Configurator::ConfigureSmoke(ps_, Recipe(3, 0));
    EXPECT_TRUE(ps_->colorOverLifetime.enabled);
    EXPECT_EQ(ps_->colorOverLifetime.color.mode, engine::ParticleGradientMode::Gradient);
    ExpectGradient(ps_->colorOverLifetime.color.gradientMax,
                   {{0.8f, 0.4f, 0.2f, 0.1f}, {0.8f, 0.4f, 0.2f, 0.5f}, {0.44f, 0.22f, 0.11f, 0}});
    Configurator::ConfigureSpark(ps_, ProjectileVisualStyle::Shot, Recipe(3, 0), 1, 1);
    ExpectGradient(ps_->colorOverLifetime.color.gradientMax,
                   {Color::White(), {0.8f, 0.4f, 0.2f, 0.5f}, {0.8f, 0.4f, 0.2f, 0}});
}

// The row that emits nothing follows the burst row on the same emitter, so its empty list shows
// that an old burst is cleared. A burst count of 12.9 becomes 12 and fires at time 0. A negative
// rate is written to the emitter unchanged, but it neither loops nor counts as trail mode.
TEST_F(ProjectileParticleVfxConfiguratorTest, EmissionByDistanceByBurstOrNone) {
    struct Case {
        const char* what;
        float rateOverDistance, burstCount;
        bool loop;
        std::vector<engine::ParticleBurst> bursts;
    };
    const Case cases[] = {
        {"trail mode adds no burst", 3, 5, true, {}},
        {"a burst is truncated", 0, 12.9f, false, {{0, 12}}},
        {"neither emits nothing", 0, 0, false, {}},
        {"a negative rate is not trail mode", -1, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configurator::ConfigureSmoke(ps_, Recipe(c.rateOverDistance, c.burstCount));
        EXPECT_EQ(ps_->main.loop, c.loop);
        EXPECT_EQ(ps_->emission.bursts, c.bursts);
        EXPECT_EQ(ps_->emission.rateOverDistance, MinMaxCurve::Constant(c.rateOverDistance));
    }
}

// The three scales test zero, a negative and a small positive input, and each is raised to 0.1.
// With the missile burst ranges this gives a largest size of 0.22 × 0.1 = 0.022, a smallest speed
// of 2.1 × 0.1 = 0.21 and a longest lifetime of 0.34 × 0.1 = 0.034.
TEST_F(ProjectileParticleVfxConfiguratorTest, ScalesBelowATenthCountAsATenth) {
    auto recipe = Recipe(0, 10, ProjectileVfxTheme::Missile);
    recipe.sizeScale = 0;
    Configurator::ConfigureSpark(ps_, ProjectileVisualStyle::Burst, recipe, -3, 0.01f);
    // S = 1 × 0.1, V = L = 0.1.
    EXPECT_NEAR(ps_->main.startSize.constantMax, 0.022f, 1e-6f);
    EXPECT_NEAR(ps_->main.startSpeed.constantMin, 0.21f, 1e-6f);
    EXPECT_NEAR(ps_->main.startLifetime.constantMax, 0.034f, 1e-6f);
}

// Drift needs trail mode and a style other than Beam. The enabled row comes first, so the rows
// after it also check that the module is switched off again.
TEST_F(ProjectileParticleVfxConfiguratorTest, SparkVelocityDriftsOnlyInTrailModeAndNeverForBeams) {
    struct Case {
        const char* what;
        ProjectileVisualStyle style;
        float rateOverDistance, burstCount;
        ProjectileVfxTheme theme;
        bool enabled;
    };
    const Case cases[] = {
        {"trailing shot", ProjectileVisualStyle::Shot, 3, 0, ProjectileVfxTheme::Default, true},
        {"trailing beam", ProjectileVisualStyle::Beam, 3, 0, ProjectileVfxTheme::Default, false},
        {"burst", ProjectileVisualStyle::Burst, 0, 8, ProjectileVfxTheme::Default, false},
        {"missile burst", ProjectileVisualStyle::Burst, 0, 8, ProjectileVfxTheme::Missile, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configurator::ConfigureSpark(ps_, c.style, Recipe(c.rateOverDistance, c.burstCount, c.theme), 2, 1);
        EXPECT_EQ(ps_->velocityOverLifetime.enabled, c.enabled);
    }
    // Written while off too, in the emitter's axes.
    EXPECT_EQ(ps_->velocityOverLifetime.x, MinMaxCurve::TwoConstants(-4.4f, -1.3f));
    EXPECT_EQ(ps_->velocityOverLifetime.y, MinMaxCurve::TwoConstants(-0.44f, 0.44f));
    EXPECT_EQ(ps_->velocityOverLifetime.space, ParticleSystemSimulationSpace::Local);
}

// Smoke is configured right after sparks on the same emitter, so for Explode and Lightning it has
// to switch off a sheet that was just enabled. The loop runs from 0 through Chain and so relies on
// the themes being numbered without gaps up to it.
TEST_F(ProjectileParticleVfxConfiguratorTest, OnlyExplodeAndLightningSparksUseTheSpriteSheet) {
    for (int theme = 0; theme <= static_cast<int>(ProjectileVfxTheme::Chain); ++theme) {
        const auto vfxTheme = static_cast<ProjectileVfxTheme>(theme);
        SCOPED_TRACE(theme);
        const bool sheet = vfxTheme == ProjectileVfxTheme::Explode || vfxTheme == ProjectileVfxTheme::Lightning;
        Configurator::ConfigureSpark(ps_, ProjectileVisualStyle::Burst, Recipe(0, 4, vfxTheme), 1, 1);
        EXPECT_EQ(ps_->textureSheetAnimation.enabled, sheet);
        Configurator::ConfigureSmoke(ps_, Recipe(0, 4, vfxTheme));
        EXPECT_FALSE(ps_->textureSheetAnimation.enabled);
    }
    Configurator::ConfigureTextureSheet(*ps_, ProjectileVfxTheme::Lightning, true);
    const auto& sheet = ps_->textureSheetAnimation;
    EXPECT_EQ(sheet.mode, engine::ParticleSystemAnimationMode::Grid);
    // Nine tiles have the frame indices 0 to 8, which is the range of the random start frame
    // checked below. A change to the grid has to change that range with it.
    EXPECT_EQ(sheet.numTilesX * sheet.numTilesY, 9);
    EXPECT_EQ(sheet.frameOverTime, MinMaxCurve::Constant(1));
    EXPECT_EQ(sheet.startFrame, MinMaxCurve::TwoConstants(0, 8));
}

// The disabled recipe asks for a missile burst, which would stop the loop and add a burst if it
// were written. Looping and the empty burst list therefore show that the call ends after
// deactivating the object. The next enabled recipe reactivates it.
TEST_F(ProjectileParticleVfxConfiguratorTest, ADisabledEmitterIsOnlyDeactivated) {
    Configurator::ConfigureSmoke(ps_, Recipe(3, 0));
    auto recipe = Recipe(0, 20, ProjectileVfxTheme::Missile);
    recipe.enabled = false;
    Configurator::ConfigureSmoke(ps_, recipe);
    EXPECT_FALSE(object_->ActiveSelf());
    EXPECT_TRUE(ps_->main.loop) << "the trail settings stay for the next time";
    EXPECT_TRUE(ps_->emission.bursts.empty());

    Configurator::ConfigureSmoke(ps_, Recipe(0, 20));
    EXPECT_TRUE(object_->ActiveSelf());
    Configurator::ConfigureSmoke(nullptr, Recipe(0, 20));
    Configurator::SetActiveIfChanged(nullptr, true);
}

// A recipe without a material leaves the authored one in place, yet the sorting and the render
// mode are still written. Stretch is set beforehand so that Billboard can only come from
// ConfigureSpark.
TEST_F(ProjectileParticleVfxConfiguratorTest, TheRendererKeepsItsMaterialWhenNoneIsGiven) {
    const auto authored = std::make_shared<engine::Material>(nullptr, "Authored");
    renderer_->SetSharedMaterial(authored);
    renderer_->renderMode = engine::ParticleSystemRenderMode::Stretch;
    Configurator::ConfigureSpark(ps_, ProjectileVisualStyle::Shot, Recipe(3, 0), 1, 1);
    EXPECT_EQ(renderer_->SharedMaterial(), authored);
    EXPECT_EQ(renderer_->sortingLayerName, "VFX");
    EXPECT_EQ(renderer_->sortingOrder, 7);
    EXPECT_EQ(renderer_->renderMode, engine::ParticleSystemRenderMode::Billboard);

    auto recipe = Recipe(3, 0);
    recipe.material = std::make_shared<engine::Material>(nullptr, "Theme");
    Configurator::ConfigureSpark(ps_, ProjectileVisualStyle::Shot, recipe, 1, 1);
    EXPECT_EQ(renderer_->SharedMaterial(), recipe.material);
}

}  // namespace
}  // namespace quorbit
