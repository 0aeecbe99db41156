/*
 * Checks how a beam drawn from four stretched sprite layers changes over its life: a thin
 * telegraph line, an expansion, a hold, a collapse, and a separate fade. The fixture builds a
 * projectile object with those layers as named children, and the tests drive it in the order
 * Configure, SetEndpoints, then a tick. Results are read both from the width and flicker getters
 * and from the layers' own transforms, colours and enabled flags. The same object can also be
 * configured as a plain shot, which must show no layer.
 */
#include "projectiles/ProjectileBeamLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/PoolFixture.h"
#include "presentation/InGamePoolItem.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::SpriteRenderer;
using engine::Vector3;
using testing_support::ExpectNear;

class ProjectileBeamLinkTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        engine::GameObject& projectile = engine::GameObject::Create("Projectile");
        for (const char* name : {ProjectileBeamLink::OuterGlowName, ProjectileBeamLink::MainBeamName,
                                 ProjectileBeamLink::WhiteCoreName, ProjectileBeamLink::StretchedProjectileName}) {
            // A sprite one unit wide and high, so a layer's scale is its size.
            engine::GameObject::Create(name, &projectile).AddComponent<SpriteRenderer>().sprite =
                std::make_shared<engine::Sprite>(engine::Sprite{name, {0, 0, 100, 100}});
        }
        engine::GameObject::Create(ProjectileBeamLink::StretchedProjectileVfxName, &projectile);
        // Added after its children, so a lookup by name finds them even if the component makes it
        // as soon as it is added.
        beam = &projectile.AddComponent<ProjectileBeamLink>();
    }

    // Valid for the four layer names; the effect child has no SpriteRenderer, so asking for it
    // would dereference null.
    SpriteRenderer& Part(const char* name) const {
        return *beam->GetGameObject().FindChild(name)->GetComponent<SpriteRenderer>();
    }
    static ProjectileConfig Beam(float telegraph, float expand, float hold, float collapse, float width) {
        ProjectileConfig config;
        config.ContinuousBeam = true;
        config.BeamTelegraphTime = telegraph;
        config.BeamExpandTime = expand;
        config.BeamHoldTime = hold;
        config.BeamCollapseTime = collapse;
        config.BeamFullWidth = width;
        return config;
    }

    // Owned by the projectile object; SetUp points it at a new one for each test.
    ProjectileBeamLink* beam = nullptr;
};

struct WidthCase {
    float fullWidth;  // as configured; 0 means 0.72
    float expandTime;
    float elapsed;
    float factor;
};

class ProjectileBeamWidthTest : public ProjectileBeamLinkTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(ProjectileBeamWidthTest, TheLayersSpanTheBeamAtTheWidthOfItsPhase) {
    const WidthCase c = GetParam();
    // With these times the telegraph ends at 0.2 s, the 0.1 s expansion at 0.3 s, the hold at 0.6
    // s and the collapse at 0.8 s. One tick from a fresh Configure therefore lands at exactly the
    // elapsed time of the case.
    beam->Configure(Beam(0.2f, c.expandTime, 0.3f, 0.2f, c.fullWidth));
    beam->SetEndpoints({1, 0}, {1, 4});

    beam->TickActive(c.elapsed);

    const float width = (c.fullWidth > 0 ? c.fullWidth : 0.72f) * c.factor;
    EXPECT_NEAR(beam->WidthFactor(), c.factor, 1e-5f);
    ExpectNear(Part(ProjectileBeamLink::OuterGlowName).GetTransform().LocalScale(), {width, 4, 1});
    ExpectNear(Part(ProjectileBeamLink::MainBeamName).GetTransform().LocalScale(), {width * 0.96f, 4, 1});
    ExpectNear(Part(ProjectileBeamLink::WhiteCoreName).GetTransform().LocalScale(), {width * 0.74f, 4, 1});
    // The stretched projectile is the one layer that overshoots the ends: 4 x 1.02 = 4.08 units
    // long for a 4 unit beam.
    ExpectNear(Part(ProjectileBeamLink::StretchedProjectileName).GetTransform().LocalScale(),
               {width * 0.82f, 4 * 1.02f, 1});
    ExpectNear(Part(ProjectileBeamLink::WhiteCoreName).GetTransform().Position(), {1, 2});
}

// The factors fit an expansion from 0.055 to 1.08 that slows towards its end: half-way it has
// covered 1 - 0.5^3 = 0.875 of the 1.025 between them, and 0.055 + 0.896875 = 0.951875. The hold
// then settles from 1.08 to 1, which gives 1.04 in its middle.
INSTANTIATE_TEST_SUITE_P(Phases, ProjectileBeamWidthTest,
                         testing::Values(WidthCase{2, 0.1f, 0.25f, 0.951875f},  // half-way through the expansion
                                         WidthCase{2, 0.1f, 0.45f, 1.04f},      // half-way through the hold
                                         WidthCase{2, 0.1f, 0.7f, 0.75f},       // half-way through the collapse
                                         WidthCase{2, 0.1f, 1.2f, 0},           // collapsed
                                         WidthCase{0, 0.1f, 0.45f, 1.04f},
                                         // An expansion of 0 still takes 0.01 s.
                                         WidthCase{2, 0, 0.205f, 0.951875f}));

TEST_F(ProjectileBeamLinkTest, WhileTelegraphedTheBeamIsAThinFlickeringLine) {
    beam->Configure(Beam(0.2f, 0.1f, 0.3f, 0.2f, 1));
    beam->SetEndpoints({0, 0}, {0, 4});
    // Nineteen steps of 0.01 s stop at 0.19 s, just short of the 0.2 s where the expansion starts
    // and the width leaves this range of 0.0352 to 0.055.
    for (int step = 0; step < 19; ++step) {
        beam->TickActive(0.01f);
        EXPECT_GE(beam->WidthFactor(), 0.055f * 0.64f - 1e-6f);
        EXPECT_LE(beam->WidthFactor(), 0.055f + 1e-6f);
    }
}

TEST_F(ProjectileBeamLinkTest, ThroughTheCollapseTheLayersBlinkAt30Hz) {
    // The collapse starts at 0.2 s. Cut into slots of 1/30 s from there, 0.21 s falls in slot 0,
    // 0.25 s in slot 1, 0.29 s in slot 2 and 0.32 s in slot 3: even slots show the full alpha and
    // odd ones 0.22. At 0.15 s the beam still holds and does not blink.
    for (const auto& [elapsed, alpha] : {std::pair{0.15f, 1.0f}, {0.21f, 1.0f}, {0.25f, 0.22f}, {0.29f, 1.0f},
                                         {0.32f, 0.22f}}) {
        // Configuring again restarts the clock, so each elapsed time counts from zero instead of
        // adding to the one before.
        beam->Configure(Beam(0, 0.1f, 0.1f, 1, 1));
        beam->SetEndpoints({0, 0}, {0, 4});
        beam->TickActive(elapsed);
        EXPECT_NEAR(beam->FlickerAlpha(), alpha, 1e-6f) << elapsed;
        EXPECT_NEAR(Part(ProjectileBeamLink::OuterGlowName).color.a, 0.58f * alpha, 1e-5f) << elapsed;
        EXPECT_NEAR(Part(ProjectileBeamLink::WhiteCoreName).color.a, 0.96f * alpha, 1e-5f) << elapsed;
    }
}

TEST_F(ProjectileBeamLinkTest, AFadeTakesEveryLayerToNothingThenHidesTheBeam) {
    beam->Configure(Beam(0, 0.1f, 1, 0.2f, 1));
    beam->SetEndpoints({0, 0}, {0, 4});
    beam->BeginFade();

    beam->TickFade(0.08f);
    // 0.08 s is half of the fade, so the layer's own alpha of 0.92 is halved while it stays
    // enabled. The second 0.08 s completes the fade.
    EXPECT_NEAR(Part(ProjectileBeamLink::MainBeamName).color.a, 0.92f * 0.5f, 1e-5f);
    EXPECT_TRUE(Part(ProjectileBeamLink::MainBeamName).Enabled());
    beam->TickActive(1);  // a fading beam's clock stands still
    // 0.055 is the width at time zero. Had the tick of 1 s counted, the beam would be in its hold,
    // near full width.
    EXPECT_NEAR(beam->WidthFactor(), 0.055f, 1e-6f);
    beam->TickFade(0.08f);

    for (const char* name : {ProjectileBeamLink::OuterGlowName, ProjectileBeamLink::MainBeamName,
                             ProjectileBeamLink::WhiteCoreName, ProjectileBeamLink::StretchedProjectileName}) {
        EXPECT_FALSE(Part(name).Enabled()) << name;
    }
    EXPECT_NEAR(Part(ProjectileBeamLink::WhiteCoreName).color.a, 0, 1e-6f);
}

TEST_F(ProjectileBeamLinkTest, ABeamTooShortToSeeIsHiddenAndAShotDrawsNoBeam) {
    beam->Configure(Beam(0, 0.1f, 1, 0.2f, 1));
    beam->SetEndpoints({0, 0}, {0, 0.01f});
    // No tick comes between, so SetEndpoints itself has to hide and show the layers as the length
    // changes.
    EXPECT_FALSE(Part(ProjectileBeamLink::MainBeamName).Enabled());
    beam->SetEndpoints({0, 0}, {0, 1});
    EXPECT_TRUE(Part(ProjectileBeamLink::MainBeamName).Enabled());
    EXPECT_FALSE(beam->GetGameObject().FindChild(ProjectileBeamLink::StretchedProjectileVfxName)->ActiveSelf());

    beam->Configure(ProjectileConfig{});
    beam->SetEndpoints({0, 0}, {0, 3});
    EXPECT_FALSE(beam->IsEnabled());
    EXPECT_FALSE(Part(ProjectileBeamLink::MainBeamName).Enabled());
    // A fade asked of a plain shot must be ignored, or the object would report fading with no beam
    // to fade.
    beam->BeginFade();
    EXPECT_FALSE(beam->IsFading());
}

// A pooled beam: the release puts back the authored, shown layers of a drawn beam, and a hidden one stays hidden.
TEST_F(ProjectileBeamLinkTest, AfterAReleaseTheNextShotOfAPooledObjectDrawsNoBeam) {
    auto& item = beam->GetGameObject().AddComponent<InGamePoolItem>();
    item.RestoreTouchedPartsOnly();
    // The beam resets its own visuals before the pool item restores the defaults.
    const auto release = [&] {
        beam->ResetVisual();
        item.RestoreDefaults();
    };
    // A beam, a shot, then a beam again: the last round shows that a release after an undrawn shot
    // does not stop the next beam from drawing.
    for (const bool drawn : {true, false, true}) {
        beam->Configure(drawn ? Beam(0, 0.1f, 1, 0.2f, 1) : ProjectileConfig{});
        beam->SetEndpoints({0, 0}, {0, 2});
        EXPECT_EQ(Part(ProjectileBeamLink::MainBeamName).Enabled(), drawn);
        release();

        // Configure alone has to hide the layers here, since neither SetEndpoints nor a tick
        // follows before the check.
        beam->Configure(ProjectileConfig{});
        for (const char* name : {ProjectileBeamLink::OuterGlowName, ProjectileBeamLink::MainBeamName,
                                 ProjectileBeamLink::WhiteCoreName, ProjectileBeamLink::StretchedProjectileName}) {
            EXPECT_FALSE(Part(name).Enabled()) << name << (drawn ? " after a drawn beam" : " after a shot");
        }
        release();
    }
}

}  // namespace
}  // namespace quorbit
