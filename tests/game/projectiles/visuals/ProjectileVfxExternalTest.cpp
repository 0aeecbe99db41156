/*
 * Drives ProjectileVfx with configurations that name an external effect and follows the instance
 * through Apply, Play, Finish and Stop. SetUp registers a small effect prefab, and Apply places a
 * copy of it below the projectile object, where Copies and Copy find it by name. The tests check
 * the copy's scale, grading and playback speed, and which of its parts remain visible once the
 * shot ends. Two cases end without a copy: a template that is missing, and a baked path whose look
 * is shown by the projectile's own trails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectileVfxFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "projectiles/visuals/BakedWeaponVfxCatalog.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::ParticleSystem;
using engine::TrailRenderer;
using engine::Vector3;
using testing_support::ExpectNear;
using Style = ProjectileVisualStyle;

// The last part of the path matches the name in the prefab's JSON and the one that Copies and Copy
// search for, so the three have to change together.
constexpr const char* PuffPath = "Prefabs/VFX/Test/pref_Puff";
constexpr const char* MissileClipFile =
    "BakedVFX/Prefabs/VFX/SpaceShooter/P1/Projectiles/PlasmaProjectiles/pref_Plasma_Projectile_03.json";

class ProjectileVfxExternalTest : public testing_support::ProjectileVfxFixture {
protected:
    // The materials and their shader are registered before the prefab that refers to them. The
    // authored maxParticleSize of 1.5 and the trail below Tail are the starting values that later
    // tests measure against.
    void SetUp() override {
        ProjectileVfxFixture::SetUp();
        Shipped("Shaders/VFX/QB_ParticleUnlit.json");
        Shipped("Materials/VFX/Plasma_Trail.json");
        Shipped("Materials/VFX/Plasma_Energy.json");
        // A live effect: a particle body with a nested spark emitter, a pierce continuation and a trail.
        Asset(PuffPath, R"({"name": "pref_Puff", "components": [
              {"type": "ParticleSystem"},
              {"type": "ParticleSystemRenderer", "fields": {"materials": ["Materials/VFX/Plasma_Energy"], "maxParticleSize": 1.5}}],
            "children": [
              {"name": "Inner", "components": [{"type": "ParticleSystem"}, {"type": "ParticleSystemRenderer"}]},
              {"name": "EnergyTrails02", "children": [{"name": "Sparks", "components": [{"type": "ParticleSystemRenderer"}]}]},
              {"name": "Tail", "components": [{"type": "TrailRenderer", "fields": {"time": 0.3}}]}]})");
    }

    // The scale differs on each axis, so a mix-up of axes or a uniform scale would show in the
    // results.
    static ProjectileConfig External(Style style = Style::Shot) {
        ProjectileConfig config = StandardShot();
        config.Style = style;
        config.ExternalVfxPath = PuffPath;
        config.ExternalVfxScale = {0.1f, 0.2f, 0.3f};
        return config;
    }
    // A destroyed object can remain in the child list until the engine removes it, so copies
    // already marked for destruction are left out of the count.
    int Copies() const {
        int copies = 0;
        for (const engine::GameObject* child : object->Children())
            copies += child->Name() == "pref_Puff" && !child->IsBeingDestroyed();
        return copies;
    }
    // Needs an existing copy, because the search result is dereferenced without a check.
    engine::GameObject& Copy() const { return *object->FindChild("pref_Puff"); }
};

struct ScaleCase {
    Style style;
    float viewportScale;
    Vector3 externalScale;
    Vector3 expected;
};

// The copy's scale is the configured scale times 8, so 0.1 gives 0.8. A burst also multiplies by
// its viewport scale, held between 0.1 and 1: 0.05 counts as 0.1 and gives 0.08, and 3 counts as
// 1. A viewport scale of 0 means none is set, and a shot ignores it. An external scale of all
// zeros counts as 1 on each axis, which gives 8.
TEST_F(ProjectileVfxExternalTest, TheLiveCopyIsScaledByEightAndBurstsByTheirViewportScale) {
    const ScaleCase cases[] = {
        {Style::Burst, 0, {0.1f, 0.2f, 0.3f}, {0.8f, 1.6f, 2.4f}},
        {Style::Burst, 0.05f, {0.1f, 0.2f, 0.3f}, {0.08f, 0.16f, 0.24f}},
        {Style::Burst, 3, {0.1f, 0.2f, 0.3f}, {0.8f, 1.6f, 2.4f}},
        {Style::Shot, 0.05f, {0.1f, 0.2f, 0.3f}, {0.8f, 1.6f, 2.4f}},
        {Style::Shot, 0, {0, 0, 0}, {8, 8, 8}},
    };
    ProjectileVfx& vfx = Made();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.viewportScale);
        ProjectileConfig config = External(c.style);
        config.ViewportVisualScale = c.viewportScale;
        config.ExternalVfxScale = c.externalScale;
        vfx.Apply(config);
        ExpectNear(Copy().GetTransform().LocalScale(), c.expected, 1e-5f);
        // The particle size limit follows the same viewport factor but not the external scale. For
        // the burst at 0.05 it is 1.5 × 0.1 = 0.15, and the next row expects 1.5 again, so the
        // factor must not build up over repeated calls.
        const float particleScale = c.style == Style::Burst && c.viewportScale > 0 ? std::min(c.viewportScale, 1.0f) : 1;
        EXPECT_FLOAT_EQ(Copy().GetComponent<engine::ParticleSystemRenderer>()->maxParticleSize,
                        1.5f * std::max(particleScale, 0.1f));
    }
    EXPECT_EQ(Copies(), 1);
}

// Applying an unchanged configuration skips the rendering step, while a new grade runs it again on
// the same renderer. The order of -50 serves as a marker: it survives the repeated Apply and is
// replaced by the configured 20 after the regrade.
TEST_F(ProjectileVfxExternalTest, ApplyingTheSameLookTwiceMakesOneCopyAndRecoloursItOnce) {
    ProjectileVfx& vfx = Made();
    vfx.Apply(External());
    auto* body = Copy().GetComponent<engine::ParticleSystemRenderer>();
    const auto graded = body->SharedMaterial();
    EXPECT_NE(graded->Name(), "Plasma_Energy");
    body->sortingOrder = -50;  // left alone unless the rendering is applied again

    vfx.Apply(External());
    EXPECT_EQ(Copies(), 1);
    EXPECT_EQ(body->sortingOrder, -50);
    EXPECT_EQ(body->SharedMaterial(), graded);

    ProjectileConfig regraded = External();
    regraded.WeaponGrade = WeaponGrade::SSS;
    vfx.Apply(regraded);
    EXPECT_EQ(body->sortingOrder, 20);
    EXPECT_NE(body->SharedMaterial(), graded);
}

// The speed has to reach nested emitters as well as the one on the copy's root. Stop puts it back
// to 1, so a reused projectile does not inherit the old speed.
TEST_F(ProjectileVfxExternalTest, TheLiveCopysEmittersRunAtTheGameSpeed) {
    ProjectileVfx& vfx = Made();
    vfx.Apply(External());
    vfx.SetPlaybackSpeed(2);
    EXPECT_EQ(Copy().GetComponent<ParticleSystem>()->main.simulationSpeed, 2);
    EXPECT_EQ(Copy().FindChild("Inner")->GetComponent<ParticleSystem>()->main.simulationSpeed, 2);
    vfx.Stop();
    EXPECT_EQ(Copy().GetComponent<ParticleSystem>()->main.simulationSpeed, 1);
}

TEST_F(ProjectileVfxExternalTest, AnExternalLookReplacesTheStandardPartsAndPlaysTheCopy) {
    ProjectileVfx& vfx = Made();
    vfx.Apply(External());
    vfx.Play();

    EXPECT_FALSE(Core().Enabled());
    EXPECT_FALSE(Active("imgGlow"));
    EXPECT_FALSE(Active("imgStreak"));
    EXPECT_FALSE(Active("vfxTrail"));
    // The two emitters are destroyed and not just hidden. No frame has passed since Apply, so they
    // can still be found and asked for their state.
    for (const char* name : {"vfxSmoke", "vfxSpark"}) EXPECT_TRUE(object->FindChild(name)->IsBeingDestroyed()) << name;
    EXPECT_TRUE(Copy().GetComponent<ParticleSystem>()->IsPlaying());
    // The nested emitter plays with its parent, once.
    EXPECT_EQ(Copy().FindChild("Inner")->GetComponent<ParticleSystem>()->PlayCount(), 1);
    EXPECT_TRUE(Copy().FindChild("Tail")->GetComponent<TrailRenderer>()->emitting);
    EXPECT_TRUE(log.Messages().empty());

    // A standard look afterwards drops the copy.
    vfx.Apply(StandardShot());
    EXPECT_EQ(Copies(), 0);
}

// With the Pierce theme, Finish hides the body and stops new trail points but leaves the existing
// trail to fade. The Sparks renderer below EnergyTrails02 stays on, as the continuation of the
// shot.
TEST_F(ProjectileVfxExternalTest, APierceShotKeepsItsTrailWhenItFinishes) {
    ProjectileVfx& vfx = Made();
    ProjectileConfig config = External();
    config.VfxTheme = ProjectileVfxTheme::Pierce;
    vfx.Apply(config);
    vfx.Play();
    auto* tail = Copy().FindChild("Tail")->GetComponent<TrailRenderer>();
    // Read after Play, so that clears made while starting up do not count against Finish.
    const int clears = tail->ClearCount();

    vfx.Finish();
    EXPECT_FALSE(tail->emitting);
    EXPECT_EQ(tail->ClearCount(), clears);
    EXPECT_FALSE(Copy().GetComponent<engine::ParticleSystemRenderer>()->Enabled());
    EXPECT_TRUE(Copy().FindChild("EnergyTrails02/Sparks")->GetComponent<engine::ParticleSystemRenderer>()->Enabled());
    EXPECT_FALSE(Copy().GetComponent<ParticleSystem>()->IsPlaying());
}

// The same effect ends in two ways depending on style. A burst keeps its renderers and its trail
// so that what was emitted can die out; a shot loses both at once.
TEST_F(ProjectileVfxExternalTest, ABurstFadesOutOnFinishWhileAShotIsCleared) {
    for (const Style style : {Style::Burst, Style::Shot}) {
        SCOPED_TRACE(static_cast<int>(style));
        ProjectileVfx& vfx = Made();
        vfx.Apply(External(style));
        vfx.Play();
        auto* tail = Copy().FindChild("Tail")->GetComponent<TrailRenderer>();
        const int clears = tail->ClearCount();
        vfx.Finish();
        EXPECT_EQ(tail->ClearCount() > clears, style == Style::Shot);
        EXPECT_EQ(Copy().GetComponent<engine::ParticleSystemRenderer>()->Enabled(), style == Style::Burst);
    }
}

// One message is expected for Apply and Play together, so the missing template is reported once.
// The standard trail stays inactive even though no copy takes its place.
TEST_F(ProjectileVfxExternalTest, AMissingTemplateIsLoggedAndTheProjectileStillShowsItsBody) {
    ProjectileVfx& vfx = Made();
    ProjectileConfig config = External();
    config.ExternalVfxPath = "Prefabs/VFX/Test/pref_Gone";
    vfx.Apply(config);
    vfx.Play();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "[ProjectileVfx] External effect template is missing: 'Prefabs/VFX/Test/pref_Gone'."});
    EXPECT_EQ(Copies(), 0);
    EXPECT_TRUE(Part<TrailRenderer>("vfxTrail").GetGameObject().ActiveSelf() == false);
}

// The base times are 0.18 for the main trail and 0.12 for the second. A multiplier of 0 leaves
// them as they are, 2 doubles them to 0.36 and 0.24, and 0.01 would give 0.0018 and 0.0012, which
// are raised to the minimum of 0.01. The playback speed of 2 is set before Play to show that it
// does not shorten them.
TEST_F(ProjectileVfxExternalTest, BakedPathTrailsKeepTheirTimeScaledByTheLengthFactorOnly) {
    // The baked clip is registered before the first Apply, which looks it up through the path set
    // below.
    Shipped(MissileClipFile);
    ProjectileVfx& vfx = Made();
    ProjectileConfig config = External();
    config.ExternalVfxPath = std::string(BakedWeaponVfxCatalog::MissileShotPath);
    config.VfxTheme = ProjectileVfxTheme::Missile;
    for (const auto& [multiplier, trailTime, secondaryTime] :
         {std::tuple{0.0f, 0.18f, 0.12f}, {0.01f, 0.01f, 0.01f}, {2.0f, 0.36f, 0.24f}}) {
        SCOPED_TRACE(multiplier);
        config.ExternalTrailLengthMultiplier = multiplier;
        vfx.Apply(config);
        vfx.SetPlaybackSpeed(2);
        vfx.Play();
        const auto& trail = Part<TrailRenderer>("vfxTrail");
        const auto& secondary = Part<TrailRenderer>("vfxTrailSecondary");
        EXPECT_FLOAT_EQ(trail.time, trailTime);
        EXPECT_FLOAT_EQ(secondary.time, secondaryTime);
        EXPECT_TRUE(trail.emitting);
        EXPECT_TRUE(secondary.emitting);
        EXPECT_TRUE(Active("vfxTrailSecondary"));
        EXPECT_EQ(trail.sortingOrder, 20);
        EXPECT_FLOAT_EQ(trail.widthMultiplier, 0.4f);
        // The trail starts behind the centre: the external x scale of 0.1 times 8 times -0.56 puts
        // it at x = -0.448.
        ExpectNear(trail.GetTransform().LocalPosition(), {0.1f * 8 * -0.56f, 0, 0}, 1e-5f);
        // A different name shows that the trail carries a graded material and not the authored
        // one.
        EXPECT_NE(trail.SharedMaterial()->Name(), "Plasma_Trail");
    }
    // The baked look is drawn with the projectile's own trails, so no prefab copy is made and no
    // missing template is logged.
    EXPECT_EQ(Copies(), 0);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace quorbit
