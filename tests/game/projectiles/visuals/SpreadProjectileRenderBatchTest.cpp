/*
 * Checks the meshes that the spread pellet batch builds by driving its static interface and then
 * reading the result off mesh renderers found by object name. A test makes pellets, registers them
 * with a look, advances the engine by a chosen time and renders; the vertices, colours and
 * triangles left behind are the evidence. Sampling happens once per displayed frame, so the engine
 * tick has to come before the render. Lifetimes are very long except in the fading test, which
 * leaves the point counts to depend on emission alone.
 */
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "game/projectiles/visuals/BatchMeshProbe.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using testing_support::BatchMesh;
using testing_support::BatchOwner;
using testing_support::BatchRenderer;
using testing_support::Copy;
using Batch = SpreadProjectileRenderBatch;

// The number in the name is the sorting order: Look asks for 19, and the particles go one above
// their trail, at 20. A change of SortingOrder in Look must be carried over here, or the lookups
// by name miss the groups.
constexpr const char* Trails = "SpreadTrailBatch_19";
constexpr const char* Particles = "SpreadParticleBatch_20";

class SpreadProjectileRenderBatchTest : public testing_support::EngineTest {
protected:
    // What one registration needs: the owner identifies the pellet when it unregisters and its
    // enabled state decides whether the pellet stays, while the object supplies position and
    // direction.
    struct Pellet {
        engine::GameObject* object;
        BatchOwner* owner;
    };

    // A pellet flying up the screen: its right axis, the direction of travel, points up.
    Pellet MakePellet(Vector3 position = {}) {
        engine::GameObject& object = engine::GameObject::Create("Pellet");
        object.GetTransform().SetPosition(position);
        // Turning 90 degrees about z takes the right axis (1, 0, 0) to (0, 1, 0), so a ribbon 0.2
        // wide starts with its edges at x = 0.1 and x = -0.1.
        object.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
        return {&object, &object.AddComponent<BatchOwner>()};
    }

    // Points that last far longer than any test, without sideways jitter unless asked.
    SpreadPelletLook Look(float radius = 0) const {
        // The trail and particle colours differ in all four channels, so swapping them shows up in
        // the vertex colours.
        return {.Material = ribbon,
                .ParticleMaterial = particle,
                .SortingOrder = 19,
                .Color = {1, 0.5f, 0, 0.8f},
                .ParticleColor = {0, 1, 1, 1},
                .Width = 0.2f,
                .Radius = radius,
                .Lifetime = 1000};
    }

    void Register(const Pellet& pellet, const SpreadPelletLook& look) {
        Batch::Register(pellet.owner, pellet.object, look);
    }
    // One displayed frame of the seconds, then the batch's render at the speed.
    static void RenderFrame(double seconds = 1.0 / 60.0, float speed = 1) {
        engine::Engine::Tick(seconds);
        Batch::Render(speed);
    }
    static int ParticlePoints() {
        const engine::Mesh* mesh = BatchMesh(Particles);
        // Four vertices make one point's square; while there is no mesh yet the count is 0.
        return mesh ? static_cast<int>(mesh->Vertices().size() / 4) : 0;
    }
    static bool Drawn(const char* name) {
        const engine::MeshRenderer* renderer = BatchRenderer(name);
        // Hidden can mean no renderer, a disabled one or an emptied mesh. The tests accept all
        // three and so don't depend on which of them the batch uses.
        return renderer && renderer->Enabled() && !BatchMesh(name)->Vertices().empty();
    }

    // Shared by the pellets of a test because groups split by material instance: a new material
    // per look would give each pellet a mesh of its own.
    std::shared_ptr<engine::Material> ribbon = std::make_shared<engine::Material>(nullptr, "Ribbon");
    std::shared_ptr<engine::Material> particle = std::make_shared<engine::Material>(nullptr, "Particle");
};

TEST_F(SpreadProjectileRenderBatchTest, FirstRenderDrawsTheTwoStartingPointsAndTheTwoOwedOnes) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look());
    // Moving after registering gives the first sample a path from y = 0 to y = 2, which puts the
    // two owed points at y = 1 and y = 2.
    pellet.object->GetTransform().SetPosition({0, 2, 0});
    // A frame of no time: nothing ages and the accumulator's 2 points are emitted half way and at the end.
    RenderFrame(0);

    const engine::Mesh* trails = BatchMesh(Trails);
    ASSERT_NE(trails, nullptr);
    // Strand 0: the start, then half way; strand 1: the start, then the end. A start's pair lies across the
    // pellet's right axis, a later point's across the direction from the previous point's first edge vertex.
    EXPECT_TRUE(testing_support::NearlyEqual(
        Copy(trails->Vertices()),
        {{0.1f, 0, 0}, {-0.1f, 0, 0}, {0.0995037f, 1.0099504f, 0}, {-0.0995037f, 0.9900496f, 0},
         {0.1f, 0, 0}, {-0.1f, 0, 0}, {0.0998752f, 2.0049938f, 0}, {-0.0998752f, 1.9950062f, 0}}));
    // Vertices 0 to 3 are one strand and 4 to 7 the other; no triangle mixes the two ranges, so
    // the strands stay unconnected.
    EXPECT_EQ(Copy(trails->Triangles(0)), (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    // Channels are scaled to bytes and rounded: 0.5 * 255 = 127.5 becomes 128, and 0.8 * 255 is
    // 204.
    EXPECT_EQ(Copy(trails->Colors()), std::vector<Color32>(8, Color32{255, 128, 0, 204}));
    EXPECT_EQ(Copy(trails->Uv()), (std::vector<Vector2>{{0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}}));

    const engine::Mesh* particles = BatchMesh(Particles);
    ASSERT_NE(particles, nullptr);
    // One square of the full width per point, in emission order: both starts, half way, the end.
    std::vector<Vector3> squares;
    for (const float y : {0.0f, 0.0f, 1.0f, 2.0f})
        squares.insert(squares.end(), {{-0.1f, y - 0.1f, 0}, {-0.1f, y + 0.1f, 0}, {0.1f, y + 0.1f, 0}, {0.1f, y - 0.1f, 0}});
    EXPECT_TRUE(testing_support::NearlyEqual(Copy(particles->Vertices()), squares));
    EXPECT_EQ(Copy(particles->Triangles(0)),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11, 12, 13, 14, 12, 14, 15}));
    EXPECT_EQ(Copy(particles->Colors()), std::vector<Color32>(16, Color32{0, 255, 255, 255}));
    EXPECT_EQ(BatchRenderer(Particles)->sortingOrder, 20);
    EXPECT_EQ(BatchRenderer(Trails)->sortingLayerName, "VFX");
}

TEST_F(SpreadProjectileRenderBatchTest, PointsFadeAndNarrowOverTheirLife) {
    const Pellet pellet = MakePellet();
    SpreadPelletLook look = Look();
    look.Lifetime = 0.5f;
    Register(pellet, look);
    RenderFrame(0);
    // 0.2 s is below the shortest possible life of 0.4 s, so the first four points are all still
    // there and keep squares 0 to 3.
    RenderFrame(0.2);
    // The squares in emission order: the first frame's four points are 0.2 s old, the newest is new.
    const engine::Mesh* particles = BatchMesh(Particles);
    const auto width = [&](std::size_t square) {
        // Corner 0 is the lower left and corner 2 the upper right, so their distance in x is the
        // square's width.
        return particles->Vertices()[square * 4 + 2].x - particles->Vertices()[square * 4].x;
    };
    const auto alpha = [&](std::size_t square) { return particles->Colors()[square * 4].a; };
    // More than 16 vertices means that a fifth square exists; otherwise the newest square would be
    // one of the four old ones.
    ASSERT_GT(particles->Vertices().size(), 16u);
    for (std::size_t square = 0; square < 4; ++square) {
        // A lifetime within 20 % of 0.5 s puts a 0.2 s old point between a third and a half through.
        EXPECT_GT(width(square), 0.2f * (1 - 0.2f / 0.4f) - 1e-5f);
        // The longest life, 0.6 s, leaves two thirds: a width of 0.1333 and an alpha of 170, where
        // the added 1 allows for rounding to a byte. The shortest, 0.4 s, leaves half the width,
        // 0.1.
        EXPECT_LT(width(square), 0.2f * (1 - 0.2f / 0.6f) + 1e-5f);
        EXPECT_LT(alpha(square), 255 * (1 - 0.2f / 0.6f) + 1);
    }
    const std::size_t newest = particles->Vertices().size() / 4 - 1;
    EXPECT_FLOAT_EQ(width(newest), 0.2f);
    EXPECT_EQ(alpha(newest), 255);
}

TEST_F(SpreadProjectileRenderBatchTest, ASampleEmitsAtMostFourPointsAndAPelletKeepsThirtyTwo) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look());
    // However long the frame, one sample emits at most 4 points.
    struct Step {
        double seconds;
        int points;
    };
    // The first sample shows 2 starting points and 4 emitted ones; later ones add 4, even after
    // the 5 s frame. From 30 another 4 would make 34, but the count stops at 32. The steps add up
    // to 13 s, far below the lifetime, so no point expires in between.
    for (const Step step : {Step{1, 6}, Step{1, 10}, Step{5, 14}, Step{1, 18}, Step{1, 22}, Step{1, 26}, Step{1, 30},
                            Step{1, 32}, Step{1, 32}}) {
        RenderFrame(step.seconds);
        EXPECT_EQ(ParticlePoints(), step.points) << "after " << step.points;
    }
}

TEST_F(SpreadProjectileRenderBatchTest, EffectSpeedScalesEmissionAndAgeing) {
    // 30 frames at speed 1 and 15 at speed 2 owe the same 10 to 20 points after the first frame's 2.
    struct Case {
        int frames;
        float speed;
    };
    for (const Case c : {Case{30, 1}, Case{15, 2}}) {
        // ParticlePoints counts the whole mesh, so the previous case's pellet must not add to this
        // one's points.
        Batch::ResetStatics();
        const Pellet pellet = MakePellet();
        Register(pellet, Look());
        for (int i = 0; i < c.frames; ++i) RenderFrame(1.0 / 60.0, c.speed);
        // Both cases cover half a second of effect time: 30 / 60 * 1 and 15 / 60 * 2. The lower
        // bound allows one point less for a fraction not yet emitted. The upper bound, 24, is
        // below the limit of 32, so that limit can't hide an excess.
        EXPECT_GE(ParticlePoints(), 2 + 2 + 10 - 1) << c.speed;
        EXPECT_LE(ParticlePoints(), 2 + 2 + 20) << c.speed;
    }
}

TEST_F(SpreadProjectileRenderBatchTest, OnlyTheFirstRenderOfADisplayedFrameSamples) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look());
    RenderFrame(1);
    // With no tick in between this is still the same displayed frame; if it sampled again, the 1 s
    // frame would add another 4 points.
    Batch::Render(1);
    Batch::Render(1);
    EXPECT_EQ(ParticlePoints(), 6);
}

TEST_F(SpreadProjectileRenderBatchTest, TheSamePelletRepeatsItsJitterWhenItRegistersAgain) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look(0.3f));
    RenderFrame(0.1);
    const std::vector<Vector3> first = Copy(BatchMesh(Trails)->Vertices());

    pellet.object->GetTransform().SetPosition({});
    // Registering again has to start the pellet afresh: points kept from the first run would make
    // the vertex list longer than the saved one.
    Register(pellet, Look(0.3f));
    RenderFrame(0.1);
    EXPECT_EQ(Copy(BatchMesh(Trails)->Vertices()), first);

    // Another pellet at the same place jitters differently.
    Batch::Unregister(pellet.owner);
    // With the first pellet unregistered the mesh holds this one's points alone, so a difference
    // comes from the jitter and not from extra vertices.
    const Pellet other = MakePellet();
    Register(other, Look(0.3f));
    RenderFrame(0.1);
    EXPECT_NE(Copy(BatchMesh(Trails)->Vertices()), first);
}

TEST_F(SpreadProjectileRenderBatchTest, RegistrationsWithoutOwnerSourceOrRibbonMaterialAreIgnored) {
    const Pellet pellet = MakePellet();
    SpreadPelletLook noRibbon = Look();
    noRibbon.Material = nullptr;
    // Each of the three calls lacks exactly one requirement. The null renderers below show that
    // not even an empty group object is made.
    Batch::Register(pellet.owner, pellet.object, noRibbon);
    Batch::Register(nullptr, pellet.object, Look());
    Batch::Register(pellet.owner, nullptr, Look());
    RenderFrame();
    EXPECT_EQ(BatchRenderer(Trails), nullptr);
    EXPECT_EQ(BatchRenderer(Particles), nullptr);
}

TEST_F(SpreadProjectileRenderBatchTest, ADisabledOwnerIsDroppedAtTheNextRender) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look());
    RenderFrame();
    ASSERT_TRUE(Drawn(Trails));
    pellet.owner->SetEnabled(false);
    RenderFrame();
    EXPECT_FALSE(Drawn(Trails));
    EXPECT_FALSE(Drawn(Particles));
    // Enabled again it stays off until it registers again.
    pellet.owner->SetEnabled(true);
    RenderFrame();
    EXPECT_FALSE(Drawn(Trails));
}

TEST_F(SpreadProjectileRenderBatchTest, UnregisteringHidesEveryPelletUntilTheNextRender) {
    const Pellet leaving = MakePellet();
    const Pellet staying = MakePellet({3, 0, 0});
    Register(leaving, Look());
    Register(staying, Look());
    RenderFrame();
    // Each pellet has 2 starting points and 2 owed ones; a sixtieth of a second is too short to
    // add a fifth.
    ASSERT_EQ(ParticlePoints(), 8);

    Batch::Unregister(leaving.owner);
    EXPECT_FALSE(Drawn(Trails));
    EXPECT_FALSE(Drawn(Particles));
    RenderFrame();
    EXPECT_TRUE(Drawn(Trails));
    EXPECT_GE(ParticlePoints(), 4);
    EXPECT_LE(ParticlePoints(), 5);
    // The leaving pellet's squares lie around x = 0 and the staying one's between 2.9 and 3.1, so
    // 2.5 tells them apart.
    for (const Vector3& vertex : BatchMesh(Particles)->Vertices()) EXPECT_GT(vertex.x, 2.5f);
}

TEST_F(SpreadProjectileRenderBatchTest, ClearingDropsEveryPelletAndLetsTheSameFrameRenderAgain) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look());
    RenderFrame();
    Batch::ClearRenderedMeshes();
    EXPECT_FALSE(Drawn(Trails));
    // The pellet registers again within the frame and is drawn by that frame's next render.
    Register(pellet, Look());
    // Called without a tick, so this passes only if clearing also forgets that the frame was
    // already rendered.
    Batch::Render(1);
    EXPECT_TRUE(Drawn(Trails));
}

TEST_F(SpreadProjectileRenderBatchTest, GroupsSplitByMaterialAndSortingOrder) {
    const Pellet a = MakePellet();
    const Pellet b = MakePellet();
    const Pellet c = MakePellet();
    SpreadPelletLook otherOrder = Look();
    otherOrder.SortingOrder = 40;
    SpreadPelletLook otherMaterial = Look();
    // Same name, different instance: the grouping has to go by the material itself.
    otherMaterial.Material = std::make_shared<engine::Material>(nullptr, "Ribbon");
    Register(a, Look());
    Register(b, otherOrder);
    Register(c, otherMaterial);
    RenderFrame();
    int trailGroups = 0;
    // Two of the groups are both called SpreadTrailBatch_19, so a lookup by name can't tell them
    // apart and the renderers are counted instead.
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All())
        if (renderer->GetGameObject().Name().starts_with("SpreadTrailBatch_")) ++trailGroups;
    EXPECT_EQ(trailGroups, 3);
    EXPECT_NE(BatchRenderer("SpreadTrailBatch_40"), nullptr);
    EXPECT_NE(BatchRenderer("SpreadParticleBatch_41"), nullptr);
}

TEST_F(SpreadProjectileRenderBatchTest, GroupsLostWithTheirObjectsAreRebuiltUnderANewRoot) {
    const Pellet pellet = MakePellet();
    Register(pellet, Look());
    RenderFrame();
    engine::GameObject* oldRoot = &WeaponVfxBatchObjectCleanup::BatchRoot();
    ASSERT_EQ(BatchRenderer(Trails)->GetGameObject().Parent(), oldRoot);
    engine::SceneGraph::Destroy(oldRoot);
    RenderFrame();  // the objects go at the end of this frame

    Register(pellet, Look());
    RenderFrame();
    ASSERT_TRUE(Drawn(Trails));
    // The new root is judged by its name and state, not compared with oldRoot, whose object is
    // gone by now.
    EXPECT_EQ(BatchRenderer(Trails)->GetGameObject().Parent()->Name(), "@BakedWeaponVfx");
    EXPECT_FALSE(BatchRenderer(Trails)->GetGameObject().Parent()->IsBeingDestroyed());
}

TEST_F(SpreadProjectileRenderBatchTest, SwitchedOffTheBatchDrawsNothing) {
    const Pellet pellet = MakePellet();
    // Set before registering, so a missing renderer shows that no group object was created at all,
    // not just that one is hidden.
    Batch::SetEnabled(false);
    Register(pellet, Look());
    RenderFrame();
    EXPECT_EQ(BatchRenderer(Trails), nullptr);
}

}  // namespace
}  // namespace quorbit
