/*
 * Drives the projectile visual on real template objects through its cycle of Apply, Play, then
 * Finish or Stop, and reads the outcome off the child parts. Apply shapes the parts from a
 * configuration, Play starts them, Finish ends emission but lets what was emitted fade, and Stop
 * clears it. Later tests cover spread pellets, whose trails are drawn by a shared batch that has
 * to be rendered before its meshes can be checked. The last two fire pooled projectiles and let
 * simulated time drive the same cycle. The part lookups follow the fixture's current object, so
 * they refer to the latest one made or assigned.
 */
#include "projectiles/visuals/ProjectileVfx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProjectileVfxFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/projectiles/visuals/BatchMeshProbe.h"
#include "projectiles/visuals/ProjectileParticleVfxConfigurator.h"
#include "projectiles/visuals/ProjectileVfxMaterials.h"
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::ParticleSystem;
using engine::SpriteRenderer;
using engine::TrailRenderer;
using testing_support::ExpectNear;
using Style = ProjectileVisualStyle;

// Adds the spread pellet to the shots of the fixture. It differs from the standard shot only in
// theme and effect scale, so differences in the parts come from the spread path.
class ProjectileVfxTest : public testing_support::ProjectileVfxFixture {
protected:
    static ProjectileConfig SpreadPellet() {
        ProjectileConfig config = StandardShot();
        config.VfxTheme = ProjectileVfxTheme::Spread;
        config.ExternalVfxScale = {0.1f, 0.1f, 0.1f};
        return config;
    }
};

TEST_F(ProjectileVfxTest, AStandardShotShapesItsPartsAndPlaysThem) {
    ProjectileVfx& vfx = Made();
    const ProjectileConfig config = StandardShot();
    vfx.Apply(config);
    vfx.Play();

    EXPECT_TRUE(Core().Enabled());
    EXPECT_EQ(Core().sprite, ProjectileVfxMaterials::Disc());
    EXPECT_EQ(Core().SharedMaterial(), ProjectileVfxMaterials::SpriteMaterial());
    EXPECT_TRUE(Core().flipX);
    ExpectNear(object->GetTransform().LocalScale(), {0.3f, 0.2f, 1}, 1e-6f);

    const auto& glow = Part<SpriteRenderer>("imgGlow");
    EXPECT_TRUE(Active("imgGlow"));
    // Layers are offsets from the shot's sorting order of 20: glow 19, trail 18, smoke 17 and
    // spark 22, so only the sparks are expected above it.
    EXPECT_EQ(glow.sortingOrder, 19);
    EXPECT_EQ(glow.sortingLayerName, "VFX");
    EXPECT_EQ(glow.color, config.GlowColor);
    ExpectNear(glow.GetTransform().LocalScale(), {1.05f, 0.82f, 1}, 1e-5f);

    const auto& streak = Part<SpriteRenderer>("imgStreak");
    EXPECT_TRUE(Active("imgStreak"));
    ExpectNear(streak.GetTransform().LocalPosition(), {-0.58f, 0, 0}, 1e-6f);
    EXPECT_FLOAT_EQ(streak.color.a, 0.78f);

    const auto& trail = Part<TrailRenderer>("vfxTrail");
    EXPECT_TRUE(trail.emitting);
    EXPECT_FLOAT_EQ(trail.time, 0.3f);
    EXPECT_FLOAT_EQ(trail.startWidth, 0.12f);
    EXPECT_EQ(trail.sortingOrder, 18);
    // The template has a second trail child, which a standard shot leaves switched off.
    EXPECT_FALSE(Active("vfxTrailSecondary"));
    for (const char* name : {"vfxSmoke", "vfxSpark"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Part<ParticleSystem>(name).IsPlaying());
    }
    // An empty log shows that every part was found by its child name in the shipped template.
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ProjectileVfxTest, TheTrailFadesFromTheGlowToTheCoreOfEachApply) {
    ProjectileVfx& vfx = Made();
    ProjectileConfig red = StandardShot(), blue = StandardShot();
    red.GlowColor = {1, 0.2f, 0.1f, 0.8f};
    red.CoreColor = {1, 0.9f, 0.8f, 1};
    blue.GlowColor = {0.1f, 0.3f, 1, 0.6f};
    blue.CoreColor = {0.7f, 0.8f, 1, 0.9f};
    // The same object re-applied, as the pool hands it out again: each apply shows its own colours.
    for (const ProjectileConfig* config : {&red, &blue, &blue, &red}) {
        vfx.Apply(*config);
        const engine::Gradient& gradient = Part<TrailRenderer>("vfxTrail").colorGradient;
        // Position 0 is the glow made fully clear, followed by the glow at its own alpha, and
        // position 1 is the core.
        EXPECT_EQ(gradient, ProjectileParticleVfxConfigurator::Gradient(config->GlowColor.WithAlpha(0),
                                                                        config->GlowColor, config->CoreColor));
        EXPECT_EQ(gradient.Evaluate(1), config->CoreColor);
        EXPECT_FLOAT_EQ(gradient.Evaluate(0).a, 0);
    }
}

TEST_F(ProjectileVfxTest, FinishLetsTheEmittedFadeWhileStopClearsEverything) {
    ProjectileVfx& vfx = Made();
    vfx.Apply(StandardShot());
    vfx.Play();
    // The counts are taken after Play, so clears done while starting up do not blur the comparison
    // with Finish and Stop.
    const int trailClears = Part<TrailRenderer>("vfxTrail").ClearCount();
    const int smokeClears = Part<ParticleSystem>("vfxSmoke").ClearCount();

    vfx.Finish();
    EXPECT_FALSE(Core().Enabled());
    EXPECT_FALSE(Active("imgGlow"));
    EXPECT_FALSE(Active("imgStreak"));
    EXPECT_FALSE(Part<TrailRenderer>("vfxTrail").emitting);
    // An unchanged count means the ribbon already laid down stays and fades by itself; a clear
    // here would cut it off at the moment of impact.
    EXPECT_EQ(Part<TrailRenderer>("vfxTrail").ClearCount(), trailClears);
    EXPECT_FALSE(Part<ParticleSystem>("vfxSmoke").IsPlaying());
    EXPECT_EQ(Part<ParticleSystem>("vfxSmoke").ClearCount(), smokeClears);

    // A speed other than 1, so the last check can show that Stop puts it back for the next use.
    vfx.SetPlaybackSpeed(3);
    vfx.Stop();
    EXPECT_GT(Part<TrailRenderer>("vfxTrail").ClearCount(), trailClears);
    EXPECT_GT(Part<ParticleSystem>("vfxSmoke").ClearCount(), smokeClears);
    EXPECT_FLOAT_EQ(vfx.PlaybackSpeed(), 1);
}

TEST_F(ProjectileVfxTest, ABeamFinishKeepsGlowAndStreakUpAndOnlyStopsTheEmitters) {
    ProjectileVfx& vfx = Made();
    ProjectileConfig config = StandardShot();
    config.Style = Style::Beam;
    vfx.Apply(config);
    vfx.Play();
    EXPECT_EQ(Core().sprite, ProjectileVfxMaterials::BeamLine());
    EXPECT_FALSE(Core().flipX);
    EXPECT_FLOAT_EQ(Part<SpriteRenderer>("imgStreak").color.a, 0.82f);

    // Unlike Finish, this hides only the core and ends emission; the glow and the streak stay up.
    vfx.FinishBeam();
    EXPECT_FALSE(Core().Enabled());
    EXPECT_TRUE(Active("imgGlow"));
    EXPECT_TRUE(Active("imgStreak"));
    EXPECT_FALSE(Part<TrailRenderer>("vfxTrail").emitting);
    EXPECT_FALSE(Part<ParticleSystem>("vfxSpark").IsPlaying());
}

TEST_F(ProjectileVfxTest, ABurstHidesItsStreakAndShowsItsGlowOnlyWhenTheGlowIsVisible) {
    for (const float glowAlpha : {0.0f, 0.5f}) {
        SCOPED_TRACE(glowAlpha);
        // A new object for each alpha, so the glow hidden in the first round cannot affect the
        // second.
        ProjectileVfx& vfx = Made();
        ProjectileConfig config = StandardShot();
        config.Style = Style::Burst;
        config.GlowColor.a = glowAlpha;
        vfx.Apply(config);
        vfx.Play();
        EXPECT_FALSE(Active("imgStreak"));
        EXPECT_EQ(Active("imgGlow"), glowAlpha > 0);
    }
}

// Expected emission for one style. Rates are per distance travelled and bursts are particle
// counts; in each case one of the two kinds is zero.
struct EmissionCase {
    Style style;
    float smokeRate, smokeBurst, sparkRate, sparkBurst;
};

TEST_F(ProjectileVfxTest, SmokeAndSparksEmitByDistanceInFlightAndInHeavierBurstsOnImpact) {
    const EmissionCase cases[] = {{Style::Shot, 42 * 1.5f, 0, 36 * 1.5f, 0}, {Style::Burst, 0, 180, 0, 92}};
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        ProjectileVfx& vfx = Made();
        ProjectileConfig config = StandardShot();
        config.Style = c.style;
        // The two scales differ, so a mix-up would show. In flight the rate scale gives 42 * 1.5 =
        // 63 for smoke and 36 * 1.5 = 54 for sparks, and an impact has bursts only.
        config.ParticleRateScale = 1.5f;
        config.BurstParticleScale = 2;
        config.VfxTheme = ProjectileVfxTheme::Pierce;
        vfx.Apply(config);
        const auto& smoke = Part<ParticleSystem>("vfxSmoke");
        const auto& spark = Part<ParticleSystem>("vfxSpark");
        EXPECT_FLOAT_EQ(smoke.emission.rateOverDistance.constantMax, c.smokeRate);
        EXPECT_FLOAT_EQ(spark.emission.rateOverDistance.constantMax, c.sparkRate);
        // A system that does not burst may have an empty list, which counts as 0 rather than being
        // indexed.
        EXPECT_EQ(smoke.emission.bursts.empty() ? 0 : smoke.emission.bursts[0].count, c.smokeBurst);
        EXPECT_EQ(spark.emission.bursts.empty() ? 0 : spark.emission.bursts[0].count, c.sparkBurst);
        const auto* smokeRenderer = smoke.GetGameObject().GetComponent<engine::ParticleSystemRenderer>();
        EXPECT_EQ(smokeRenderer->sortingOrder, 17);
        EXPECT_EQ(smokeRenderer->SharedMaterial(), ProjectileVfxMaterials::ThemeSmokeMaterial(config.VfxTheme));
        EXPECT_EQ(spark.GetGameObject().GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, 22);
    }
}

TEST_F(ProjectileVfxTest, ABeamOnlyVisualShowsNothingOfItsOwnEvenAfterPlay) {
    ProjectileVfx& vfx = Made();
    // A full shot is shown first, so the second Apply has running parts to turn off and a changed
    // scale to undo. The second Play must not bring them back.
    vfx.Apply(StandardShot());
    vfx.Play();
    ProjectileConfig config = StandardShot();
    config.BeamOnly = true;
    vfx.Apply(config);
    vfx.Play();

    EXPECT_FALSE(Core().Enabled());
    EXPECT_FALSE(Active("imgGlow"));
    EXPECT_FALSE(Active("imgStreak"));
    EXPECT_FALSE(Part<TrailRenderer>("vfxTrail").emitting);
    for (const char* name : {"vfxSmoke", "vfxSpark"}) EXPECT_FALSE(Part<ParticleSystem>(name).IsPlaying()) << name;
    // Back to exactly 1 on all axes, where the standard shot leaves 0.3 by 0.2.
    ExpectNear(object->GetTransform().LocalScale(), {1, 1, 1}, 0);
}

TEST_F(ProjectileVfxTest, TheTrailShortensWithTheSpeedAndSmallChangesAreIgnored) {
    ProjectileVfx& vfx = Made();
    vfx.Apply(StandardShot());
    const auto& trail = Part<TrailRenderer>("vfxTrail");

    vfx.SetPlaybackSpeed(2);
    // The trail's time is divided by the speed, 0.3 / 2 = 0.15, while the particle systems take
    // the speed itself.
    EXPECT_FLOAT_EQ(trail.time, 0.15f);
    for (const char* name : {"vfxSmoke", "vfxSpark"})
        EXPECT_EQ(Part<ParticleSystem>(name).main.simulationSpeed, 2) << name;
    vfx.SetPlaybackSpeed(1);
    // A step of 0.0005 is too small to be applied, and repeating it does not change that: the
    // stored speed stays exactly 1 and the trail keeps its full 0.3.
    vfx.SetPlaybackSpeed(1.0005f);
    vfx.SetPlaybackSpeed(1.0005f);
    EXPECT_EQ(trail.time, 0.3f);
    EXPECT_EQ(vfx.PlaybackSpeed(), 1);
    // Speeds below 0.01 count as 0.01, and no trail is shorter than 0.01 s.
    vfx.SetPlaybackSpeed(0);
    EXPECT_FLOAT_EQ(vfx.PlaybackSpeed(), 0.01f);
    ProjectileConfig config = StandardShot();
    // Zero divided by any speed is still zero, so only the lower limit can give the 0.01 expected
    // here.
    config.TrailTime = 0;
    vfx.Apply(config);
    EXPECT_FLOAT_EQ(trail.time, 0.01f);
}

TEST_F(ProjectileVfxTest, MissingPartsAreLoggedOnceEachAndTheRestIsStillShown) {
    // Holds a core and a glow and none of the other children, so one part is there to prove that
    // the rest of the visual still works.
    Asset("Prefabs/PF_Bare", R"({"components": [{"type": "SpriteRenderer"}, {"type": "ProjectileVfx"}],
        "children": [{"name": "imgGlow", "components": [{"type": "SpriteRenderer"}]}]})");
    ProjectileVfx& vfx = Made("PF_Bare");
    vfx.Apply(StandardShot());
    vfx.Play();

    const std::vector<std::string> messages = log.Messages();
    // Exactly four, although the second trail is absent too: that child is optional and is not
    // reported. Apply and Play together must not repeat a message.
    ASSERT_EQ(messages.size(), 4u);
    for (const char* name : {"imgStreak", "vfxTrail", "vfxSmoke", "vfxSpark"}) {
        SCOPED_TRACE(name);
        // The closing quote belongs to the prefix, so a message about vfxTrailSecondary would not
        // count as one about vfxTrail.
        const std::string missing = "[ProjectileVfx] Missing child '" + std::string(name) + "'";
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [&](const std::string& m) { return m.starts_with(missing); }),
                  1);
    }
    EXPECT_TRUE(Active("imgGlow"));
    EXPECT_TRUE(Core().Enabled());
}

TEST_F(ProjectileVfxTest, ASpreadPelletLeavesItsTrailToTheBatchAndShowsItsStreak) {
    ProjectileVfx& vfx = Made();
    ProjectileConfig config = SpreadPellet();
    config.ExternalVfxPath = "Prefabs/VFX/Missing/pref_Pellet";  // the batch wins over an effect path
    vfx.Apply(config);
    vfx.Play();
    // The batch builds its meshes only when rendered, so this has to come before the mesh is
    // looked up.
    SpreadProjectileRenderBatch::Render(1);

    // The number in the mesh name is one below the shot's sorting order of 20.
    const engine::Mesh* ribbons = testing_support::BatchMesh("SpreadTrailBatch_19");
    ASSERT_NE(ribbons, nullptr);
    EXPECT_FALSE(ribbons->Vertices().empty());
    // The smoke and spark children are destroyed, not merely stopped, so this object has lost them
    // for good.
    for (const char* name : {"vfxSmoke", "vfxSpark"}) EXPECT_TRUE(object->FindChild(name)->IsBeingDestroyed()) << name;
    EXPECT_FALSE(Core().Enabled());
    const auto& streak = Part<SpriteRenderer>("imgStreak");
    EXPECT_TRUE(Active("imgStreak"));
    EXPECT_EQ(streak.sprite, ProjectileVfxMaterials::Disc());
    // Green goes 72% of the way from 1 to the core's 0.9, which gives 0.928.
    EXPECT_FLOAT_EQ(streak.color.g, 1 + 0.72f * (0.9f - 1));
    // The streak is turned a quarter clockwise, so its own right points down.
    ExpectNear(streak.GetTransform().LocalRotation() * engine::Vector3::Right(), {0, -1, 0}, 1e-5f);
    EXPECT_TRUE(log.Messages().empty());

    vfx.Finish();
    // Finish takes the pellet out of the batch, but the ribbons leave the mesh only with the next
    // render. The mesh itself remains, empty.
    SpreadProjectileRenderBatch::Render(1);
    Frame();
    EXPECT_TRUE(testing_support::BatchMesh("SpreadTrailBatch_19")->Vertices().empty());
}

// The first sprite's name, the second sprite's name, and the start of the material name the streak
// should end up with.
struct SourceCase {
    const char* name;
    const char* secondName;
    const char* expectedMaterial;
};

// The two templates differ only in the second sprite's name. Called Projectile, it wins over the
// first sprite; called Other, it is passed over and the first one serves.
TEST_F(ProjectileVfxTest, ASpreadPelletTakesItsLookFromTheTemplatesProjectileSpriteElseItsFirst) {
    Shipped("Shaders/VFX/QB_ParticleUnlit.json");
    for (const char* material : {"Plasma_Energy", "Plasma_Core", "Plasma_Trail"}) Shipped("Materials/VFX/" + std::string(material) + ".json");
    const SourceCase cases[] = {{"Body", "Projectile", "Plasma_Core"}, {"Body", "Other", "Plasma_Energy"}};
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.secondName);
        // Each case writes its own path, so a template loaded for the first cannot answer for the
        // second.
        const std::string path = std::string("Prefabs/VFX/Test/pref_Pellet_") + c.secondName;
        Asset(path, std::string(R"({"children": [
            {"name": ")") + c.name + R"(", "components": [{"type": "SpriteRenderer", "fields": {"materials": ["Materials/VFX/Plasma_Energy"]}}]},
            {"name": ")" + c.secondName + R"(", "position": [0.1, 0, 0], "scale": [2, 1, 1], "components": [
              {"type": "SpriteRenderer", "fields": {"flipY": true, "materials": ["Materials/VFX/Plasma_Core"]}}]},
            {"name": "Sparks", "components": [{"type": "ParticleSystemRenderer",
              "fields": {"materials": ["Materials/VFX/Plasma_Energy", "Materials/VFX/Plasma_Trail"]}}]}]})");
        ProjectileVfx& vfx = Made();
        ProjectileConfig config = SpreadPellet();
        config.ExternalVfxPath = path;
        vfx.Apply(config);
        vfx.Play();

        const auto& streak = Part<SpriteRenderer>("imgStreak");
        // Compared by its beginning, so anything added after the asset's name does not matter.
        EXPECT_TRUE(streak.SharedMaterial()->Name().starts_with(c.expectedMaterial)) << streak.SharedMaterial()->Name();
        EXPECT_EQ(streak.color, engine::Color::White());
        const bool projectile = std::string(c.secondName) == "Projectile";
        EXPECT_EQ(streak.flipY, projectile);
        // The chosen sprite's transform is carried over times 0.8: scale 2 becomes 1.6 and the
        // offset 0.1 becomes 0.08. The first sprite has scale 1 and no offset, which leaves 0.8
        // and 0.
        ExpectNear(streak.GetTransform().LocalScale(), projectile ? engine::Vector3{1.6f, 0.8f, 0.8f}
                                                                  : engine::Vector3{0.8f, 0.8f, 0.8f}, 1e-5f);
        ExpectNear(streak.GetTransform().LocalPosition(), {projectile ? 0.08f : 0, 0, 0}, 1e-5f);
        SpreadProjectileRenderBatch::Render(1);
        const engine::MeshRenderer* ribbons = testing_support::BatchRenderer("SpreadTrailBatch_19");
        ASSERT_NE(ribbons, nullptr);
        // The ribbon's material comes from the particle renderer, namely the second entry of its
        // list, and is the same in both cases.
        EXPECT_TRUE(ribbons->SharedMaterial()->Name().starts_with("Plasma_Trail")) << ribbons->SharedMaterial()->Name();
        // Stopped before the next round, which reads a batch of the same name.
        vfx.Stop();
    }
}

// The look has to depend on both grade and template path. Repeating a configuration keeps the
// material, a new grade gives another one from the same asset, and a new path gives one from the
// other asset.
TEST_F(ProjectileVfxTest, ARefiredPelletTakesTheLookOfItsNewGradeAndTemplate) {
    Shipped("Shaders/VFX/QB_ParticleUnlit.json");
    for (const char* material : {"Plasma_Energy", "Plasma_Core"}) Shipped("Materials/VFX/" + std::string(material) + ".json");
    for (const char* material : {"Plasma_Energy", "Plasma_Core"})
        Asset(std::string("Prefabs/VFX/Test/pref_") + material, std::string(R"({"children": [{"name": "Projectile",
            "components": [{"type": "SpriteRenderer", "fields": {"materials": ["Materials/VFX/)") + material + R"("]}}]}]})");
    ProjectileVfx& vfx = Made();
    const auto& streak = Part<SpriteRenderer>("imgStreak");
    ProjectileConfig config = SpreadPellet();
    config.ExternalVfxPath = "Prefabs/VFX/Test/pref_Plasma_Energy";
    vfx.Apply(config);
    // A copy of the handle, because the renderer's own material is replaced by the applies that
    // follow.
    const auto first = streak.SharedMaterial();

    vfx.Apply(config);
    EXPECT_EQ(streak.SharedMaterial(), first);
    config.WeaponGrade = WeaponGrade::SSS;
    vfx.Apply(config);
    EXPECT_NE(streak.SharedMaterial(), first);
    EXPECT_TRUE(streak.SharedMaterial()->Name().starts_with("Plasma_Energy")) << streak.SharedMaterial()->Name();
    config.ExternalVfxPath = "Prefabs/VFX/Test/pref_Plasma_Core";
    vfx.Apply(config);
    EXPECT_TRUE(streak.SharedMaterial()->Name().starts_with("Plasma_Core")) << streak.SharedMaterial()->Name();
}

TEST_F(ProjectileVfxTest, ASpreadPelletWithoutAStreakShowsItsCoreAndLogsNothing) {
    // With no streak to stand in for it, the core stays visible. Nothing is logged although every
    // child is absent, in contrast to the standard shot on a bare template.
    Asset("Prefabs/PF_Pellet", R"({"components": [{"type": "SpriteRenderer"}, {"type": "ProjectileVfx"}]})");
    ProjectileVfx& vfx = Made("PF_Pellet");
    vfx.Apply(SpreadPellet());
    vfx.Play();
    EXPECT_TRUE(Core().Enabled());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ProjectileVfxTest, WithTheBatchOffASpreadPelletTakesTheStandardParts) {
    // Switched off before the first Apply, which is where a pellet is either given to the batch or
    // built from the standard parts.
    SpreadProjectileRenderBatch::SetEnabled(false);
    ProjectileVfx& vfx = Made();
    vfx.Apply(SpreadPellet());
    vfx.Play();
    SpreadProjectileRenderBatch::Render(1);
    EXPECT_EQ(testing_support::BatchMesh("SpreadTrailBatch_19"), nullptr);
    EXPECT_TRUE(Core().Enabled());
    EXPECT_TRUE(Part<TrailRenderer>("vfxTrail").emitting);
    EXPECT_TRUE(Part<ParticleSystem>("vfxSmoke").IsPlaying());
}

TEST_F(ProjectileVfxTest, AFiredShotShowsItsVisualInFlightFinishesOnArrivalAndStopsOnRelease) {
    Projectile* projectile = Fire(StandardShot(), {0, 1});
    ASSERT_NE(projectile, nullptr);
    // The object comes from the pool here, so the part lookups have to be pointed at it by hand.
    object = &projectile->GetGameObject();
    Run(0.04f);
    EXPECT_TRUE(Core().Enabled());
    EXPECT_TRUE(Active("imgGlow"));
    EXPECT_TRUE(Part<TrailRenderer>("vfxTrail").emitting);
    EXPECT_TRUE(Part<ParticleSystem>("vfxSpark").IsPlaying());

    // Arrival falls between 0.04 and 0.14 seconds. The projectile then waits for its release with
    // the core hidden and emission ended, so what was emitted has time to fade.
    Run(0.1f);
    ASSERT_TRUE(projectile->IsReleasePending());
    EXPECT_FALSE(Core().Enabled());
    EXPECT_FALSE(Active("imgGlow"));
    EXPECT_FALSE(Part<TrailRenderer>("vfxTrail").emitting);
    // Taken after arrival, so the increase checked below can only come from the release.
    const int clears = Part<ParticleSystem>("vfxSpark").ClearCount();

    Run(0.6f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_GT(Part<ParticleSystem>("vfxSpark").ClearCount(), clears);
    EXPECT_TRUE(log.Messages().empty());
}

// One pooled object carries shots with and without smoke and sparks in turn.
TEST_F(ProjectileVfxTest, APooledShotPlaysItsParticlesOnlyWhenItsConfigurationTurnsThemOn) {
    ProjectileConfig plain = StandardShot();
    plain.UseSmoke = plain.UseSpark = false;
    engine::GameObject* first = nullptr;
    // The order tests switching off, staying off and switching on again, all on one object, so a
    // setting left over from the previous shot would be seen.
    for (const bool particles : {true, false, false, true}) {
        Projectile* projectile = Fire(particles ? StandardShot() : plain, {0, 1});
        ASSERT_NE(projectile, nullptr);
        object = &projectile->GetGameObject();
        if (!first) first = object;
        // Without this the test could pass on four different objects and say nothing about reuse.
        EXPECT_EQ(object, first);
        Run(0.04f);
        for (const char* name : {"vfxSmoke", "vfxSpark"}) {
            // A shot without particles has the children themselves inactive, not just silent.
            EXPECT_EQ(Active(name), particles) << name;
            EXPECT_EQ(Part<ParticleSystem>(name).IsPlaying(), particles) << name;
        }
        const int clears = Part<ParticleSystem>("vfxSmoke").ClearCount();
        // Long enough for the shot to arrive, fade and be released; the next Fire can get the same
        // object only once it is back in the pool.
        Run(0.8f);
        ASSERT_FALSE(object->ActiveSelf());
        EXPECT_FALSE(Part<ParticleSystem>("vfxSmoke").IsPlaying());
        // Only a shot that played its particles is required to clear them on release.
        if (particles) {
            EXPECT_GT(Part<ParticleSystem>("vfxSmoke").ClearCount(), clears);
        }
    }
}

}  // namespace
}  // namespace quorbit
