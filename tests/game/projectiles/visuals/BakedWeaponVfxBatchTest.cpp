/*
 * Checks the merged drawing of baked effects by registering small hand-made clips, running engine
 * frames and reading back the meshes that come out. MakeClip builds a clip from JSON, MakeShooter
 * gives it an object with an owner component, Register passes both to the batch, and Frame lets
 * the batch write its groups. GroupRenderer then finds a group through its graded material, and
 * GroupMesh, Drawn and FirstX look into it. The fixture's clip is shared state: Register and the
 * lookups both read it, so a test that wants another clip replaces it before registering.
 */
#include "projectiles/visuals/BakedWeaponVfxBatch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "game/projectiles/visuals/BatchMeshProbe.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using engine::Color32;
using engine::Vector3;
using nlohmann::json;
using testing_support::BatchOwner;
using testing_support::Copy;
using Batch = BakedWeaponVfxBatch;
using Role = BakedWeaponVfxColorRole;

// A square of the half size around the centre, facing the camera, in one sub-mesh.
json Square(float cx, float cy, float half) {
    json vertices = json::array();
    // The corner order matters to the tests: vertex 0 is the lower left, which FirstX reads, and
    // vertex 2 the upper right, which the scale test reads. A square at x 2 with half size 0.2
    // therefore has its first x at 1.8.
    for (const auto& [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        vertices.insert(vertices.end(), {cx + x * half, cy + y * half, 0});
    // There is a single sub-mesh, index 0, so a draw that asks for sub-mesh 1 is out of range.
    return {{"_name", "Square"},
            {"_vertices", vertices},
            {"_normals", {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}},
            {"_colors", {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9}},
            {"_uv", {0, 0, 1, 0, 1, 1, 0, 1}},
            {"_subMeshes", {{0, 1, 2, 0, 2, 3}}}};
}

json Draw(json mesh, Role role, int subMesh = 0) {
    // Indexed by the role's integer value, so the list has to keep the enum's order.
    const char* materials[] = {"Materials/VFX/Plasma_Energy", "Materials/VFX/Plasma_Core", "Materials/VFX/Plasma_Glow",
                               "Materials/VFX/Plasma_Accent"};
    // The sorting order of 99 differs from the 20 that Shot sets, which lets a test tell which of
    // the two reached the renderer.
    return {{"_mesh", std::move(mesh)},
            {"_material", materials[static_cast<int>(role)]},
            {"_subMesh", subMesh},
            {"_sortingOrder", 99},
            {"_colorRole", static_cast<int>(role)}};
}

// Ten frames a second for 0.2 s, a frame at each offset along x (frame 0 at the origin, frame 1 two units
// ahead); one square per colour role in role order, the glow widest (half size 0.5).
Asset<BakedWeaponVfxClip> MakeClip(bool loop = false, std::vector<float> offsets = {0, 2}, int coreSubMesh = 0) {
    // With the default offsets the core's first x is 0 - 0.2 = -0.2 in frame 0 and 2 - 0.2 = 1.8
    // in frame 1, so FirstX tells which frame was drawn.
    json frames = json::array();
    for (const float x : offsets)
        frames.push_back({{"_draws",
                           {Draw(Square(x, 0, 0.1f), Role::Energy), Draw(Square(x, 0, 0.2f), Role::Core, coreSubMesh),
                            Draw(Square(x, 0, 0.5f), Role::Glow), Draw(Square(x, 0, 0.3f), Role::Accent)}}});
    return std::make_shared<const BakedWeaponVfxClip>(BakedWeaponVfxClip::FromJson(
        {{"_bakeVersion", 11}, {"_frameRate", 10}, {"_duration", 0.2}, {"_loop", loop}, {"_frames", frames}}));
}

// A shot drawn at the clip's own size (8 times an eighth).
ProjectileConfig Shot(WeaponGrade grade = WeaponGrade::D) {
    ProjectileConfig config;
    config.Key = "Shot_Test";
    config.WeaponGrade = grade;
    config.SortingOrder = 20;
    config.ExternalVfxScale = {0.125f, 0.125f, 0.125f};
    return config;
}

// The shipped materials, through the shared resources.
class BakedWeaponVfxBatchTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to be set before a draw's material path can be resolved to a shipped material.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    }

    // Plain pointers into the scene; the struct owns neither the object nor the component.
    struct Shooter {
        engine::GameObject* object;
        BatchOwner* owner;
    };

    static Shooter MakeShooter(Vector3 position = {}) {
        engine::GameObject& object = engine::GameObject::Create("Shot");
        object.GetTransform().SetPosition(position);
        return {&object, &object.AddComponent<BatchOwner>()};
    }
    void Register(const Shooter& shooter, const ProjectileConfig& config = Shot()) {
        Batch::Register(shooter.owner, shooter.object, clip, config);
    }
    // The mesh of the group drawing the role's material at the grade, or nullptr.
    const engine::Mesh* GroupMesh(Role role, WeaponGrade grade = WeaponGrade::D) const {
        const engine::MeshRenderer* renderer = GroupRenderer(role, grade);
        // The filter is read without a check, so a group's object must carry a MeshFilter.
        return renderer ? renderer->GetGameObject().GetComponent<engine::MeshFilter>()->sharedMesh.get() : nullptr;
    }
    // Asks for the graded material of the role's draw in frame 0 and compares pointers, which
    // works because GradeMaterial gives the same object for the same draw and grade. Disabled
    // renderers are still returned while those being destroyed are skipped, so a hidden group can
    // be told from one that is gone.
    const engine::MeshRenderer* GroupRenderer(Role role, WeaponGrade grade = WeaponGrade::D) const {
        const std::shared_ptr<engine::Material> material =
            Batch::GradeMaterial(clip->FrameAt(0).Draws[static_cast<std::size_t>(role)], grade);
        for (engine::MeshRenderer* renderer : engine::MeshRenderer::All())
            if (renderer->SharedMaterial() == material && !renderer->GetGameObject().IsBeingDestroyed()) return renderer;
        return nullptr;
    }
    // True needs three things: the group exists, its renderer is enabled and its mesh has
    // vertices. A false result alone does not tell which of them failed.
    bool Drawn(Role role, WeaponGrade grade = WeaponGrade::D) const {
        const engine::MeshRenderer* renderer = GroupRenderer(role, grade);
        return renderer && renderer->Enabled() && !GroupMesh(role, grade)->Vertices().empty();
    }
    // The first vertex's x of the role's group.
    float FirstX(Role role) const { return GroupMesh(role)->Vertices()[0].x; }
    // Counts live roots by name, so a second root made beside the first would show up as 2.
    static int RootCount() {
        int count = 0;
        for (engine::GameObject* root : engine::SceneGraph::Roots())
            if (root->Name() == WeaponVfxBatchObjectCleanup::BatchRootName && !root->IsBeingDestroyed()) ++count;
        return count;
    }

    Asset<BakedWeaponVfxClip> clip = MakeClip();
};

TEST_F(BakedWeaponVfxBatchTest, ShotsOfOneGradeShareOneMergedMeshPerMaterial) {
    const Shooter first = MakeShooter({0, 0, 0});
    const Shooter second = MakeShooter({5, 1, 0});
    Register(first);
    ProjectileConfig turned = Shot();
    // A quarter turn about z takes (x, y) to (-y, x), so the corner (-0.2, -0.2) becomes (0.2,
    // -0.2) and, placed at (5, 1), ends up at (5.2, 0.8).
    turned.ExternalVfxEuler = {0, 0, 90};
    Register(second, turned);
    // Half of frame 0's time, so the clip adds no offset to either shot yet.
    Frame(0.05);

    const engine::Mesh* core = GroupMesh(Role::Core);
    ASSERT_NE(core, nullptr);
    // Later registrations first; the second shot's clip space is turned a quarter before it is placed.
    EXPECT_TRUE(testing_support::NearlyEqual(Copy(core->Vertices()),
                                             {{5.2f, 0.8f, 0}, {5.2f, 1.2f, 0}, {4.8f, 1.2f, 0}, {4.8f, 0.8f, 0},
                                              {-0.2f, -0.2f, 0}, {0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}}));
    // The indices of the second square written are shifted by the four vertices before it: 0, 1, 2
    // becomes 4, 5, 6.
    EXPECT_EQ(Copy(core->Triangles(0)), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // The normals lie along z, the axis of the turn, so the turned shot keeps them.
    EXPECT_TRUE(testing_support::NearlyEqual(Copy(core->Normals()), std::vector<Vector3>(8, {0, 0, -1})));
    const std::vector<Color32> colors{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}};
    std::vector<Color32> both = colors;
    both.insert(both.end(), colors.begin(), colors.end());
    EXPECT_EQ(Copy(core->Colors()), both);
    EXPECT_EQ(core->Uv()[2], (engine::Vector2{1, 1}));
    EXPECT_EQ(core->SubMeshCount(), 1);
    // Rewritten every frame.
    EXPECT_TRUE(core->IsDynamic());

    const engine::MeshRenderer* renderer = GroupRenderer(Role::Core);
    // The instance's sorting, not the asset's.
    EXPECT_EQ(renderer->sortingLayerName, "VFX");
    EXPECT_EQ(renderer->sortingOrder, 20);
    EXPECT_EQ(renderer->shadowCastingMode, engine::ShadowCastingMode::Off);
    EXPECT_FALSE(renderer->receiveShadows);
    EXPECT_EQ(renderer->GetGameObject().Parent()->Name(), WeaponVfxBatchObjectCleanup::BatchRootName);
    // Two shots of four roles make eight draws but must end in four groups, one per material.
    int groups = 0;
    for (engine::MeshRenderer* each : engine::MeshRenderer::All())
        if (each->GetGameObject().Name().starts_with(WeaponVfxBatchObjectCleanup::BakedPrefix)) ++groups;
    EXPECT_EQ(groups, 4);
}

TEST_F(BakedWeaponVfxBatchTest, TheSameClipAtTwoGradesDrawsIntoTwoGroups) {
    Register(MakeShooter(), Shot(WeaponGrade::D));
    Register(MakeShooter({3, 0, 0}), Shot(WeaponGrade::S));
    Frame(0.01);
    ASSERT_TRUE(Drawn(Role::Core, WeaponGrade::D));
    ASSERT_TRUE(Drawn(Role::Core, WeaponGrade::S));
    EXPECT_NE(GroupRenderer(Role::Core, WeaponGrade::D), GroupRenderer(Role::Core, WeaponGrade::S));
    // Four vertices and not eight: the S shot at x 3 went into its own mesh, where its first x is
    // 3 - 0.2 = 2.8.
    EXPECT_EQ(GroupMesh(Role::Core, WeaponGrade::D)->Vertices().size(), 4u);
    EXPECT_FLOAT_EQ(GroupMesh(Role::Core, WeaponGrade::S)->Vertices()[0].x, 2.8f);
}

TEST_F(BakedWeaponVfxBatchTest, AnEffectFollowsItsOwnerEveryFrame) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.01);
    // Moving the object is enough, without registering again: the next frame places the square
    // from the new position, so the first y becomes 3 - 0.2 = 2.8.
    shooter.object->GetTransform().SetPosition({0, 3, 0});
    Frame(0.01);
    EXPECT_TRUE(engine::NearlyEqual(GroupMesh(Role::Core)->Vertices()[0], {-0.2f, 2.8f, 0}));
}

TEST_F(BakedWeaponVfxBatchTest, AHiddenBodyKeepsItsGlowAndAccent) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.01);
    // Takes the energy and core draws out while the effect itself plays on; the result is read
    // after one more frame.
    Batch::HideProjectileBody(shooter.owner);
    Frame(0.01);
    EXPECT_FALSE(Drawn(Role::Energy));
    EXPECT_FALSE(Drawn(Role::Core));
    EXPECT_TRUE(Drawn(Role::Glow));
    EXPECT_TRUE(Drawn(Role::Accent));
}

TEST_F(BakedWeaponVfxBatchTest, ScaleFollowsTheEffectScaleMuzzleSizeAndBurstRadius) {
    // One frame at the origin: the clip's visual radius and its glow's are both 0.5.
    struct Case {
        const char* what;
        std::string key;
        ProjectileVisualStyle style;
        Vector3 effectScale;
        engine::Vector2 size;
        float worldRadius, viewportScale;
        float scale;
    };
    // The scale starts at 8 times the effect scale. A muzzle of size (10, 4) needs radius 10 / 2 =
    // 5, which over the clip's 0.5 gives 10; with (2, 8) it needs 4, which scale 8 already
    // reaches. A burst of radius 1.2 ignores the effect scale: 1.2 / 0.5 = 2.4, times the
    // viewport's 0.5 is 1.2. Without a radius it is 8 times the viewport scale raised to 0.1, so
    // 0.8.
    const Case cases[] = {
        {"a shot, eight times its effect scale", "Shot_A", ProjectileVisualStyle::Shot, {0.5f, 0.5f, 0.5f}, {}, 0, 0, 4},
        {"no effect scale counts as one", "Shot_A", ProjectileVisualStyle::Shot, {}, {}, 0, 0, 8},
        {"a muzzle grows to half its larger size", "Muzzle_A", ProjectileVisualStyle::Shot, {}, {10, 4}, 0, 0, 10},
        {"a muzzle already as wide keeps its scale", "Muzzle_A", ProjectileVisualStyle::Shot, {}, {2, 8}, 0, 0, 8},
        {"a burst's glow reaches its world radius", "Burst_A", ProjectileVisualStyle::Burst, {5, 5, 5}, {}, 1.2f, 0.5f,
         1.2f},
        {"no viewport scale counts as one", "Burst_A", ProjectileVisualStyle::Burst, {}, {}, 1.2f, 0, 2.4f},
        {"a burst without radius, its viewport scale at least 0.1", "Burst_A", ProjectileVisualStyle::Burst, {}, {}, 0,
         0.05f, 0.8f},
    };
    for (const Case& c : cases) {
        SetUp();
        // A single frame keeps the default clip's second frame, two units off centre, out of the
        // radius.
        clip = MakeClip(false, {0});
        const Shooter shooter = MakeShooter();
        ProjectileConfig config = Shot();
        config.Key = c.key;
        config.Style = c.style;
        config.ExternalVfxScale = c.effectScale;
        config.Size = c.size;
        config.ExternalVfxWorldRadius = c.worldRadius;
        config.ViewportVisualScale = c.viewportScale;
        Register(shooter, config);
        Frame(0.01);
        ASSERT_NE(GroupMesh(Role::Glow), nullptr) << c.what;
        // Corner 2 of the glow is at (0.5, 0.5) in the clip, so its position is half the scale.
        EXPECT_TRUE(engine::NearlyEqual(GroupMesh(Role::Glow)->Vertices()[2], {0.5f * c.scale, 0.5f * c.scale, 0}))
            << c.what;
    }
}

TEST_F(BakedWeaponVfxBatchTest, AClipThatEndsIsDrawnUntilItsDurationAndRemovedPastIt) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.1);  // the driver starts in this frame and draws 0.1 s
    EXPECT_FLOAT_EQ(FirstX(Role::Core), 1.8f);
    Frame(0.1);  // exactly the duration: still drawn, its last frame
    EXPECT_TRUE(Drawn(Role::Core));
    Frame(0.1);
    EXPECT_FALSE(Drawn(Role::Core));
    EXPECT_FALSE(Drawn(Role::Glow));

    clip = MakeClip(true);
    Register(shooter);
    // Five times the duration in one step, which would have ended a clip that does not loop.
    Frame(1);
    EXPECT_TRUE(Drawn(Role::Core)) << "a looping clip plays on";
}

TEST_F(BakedWeaponVfxBatchTest, RegisteringAgainRestartsTheClip) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.1);
    ASSERT_FLOAT_EQ(FirstX(Role::Core), 1.8f);
    // The same owner replaces its effect instead of adding a second one, hence four vertices
    // below. Had the clip run on, 0.1 + 0.05 s would still be in frame 1 at x 1.8; the -0.2 of
    // frame 0 shows that its time went back to zero.
    Register(shooter);
    Frame(0.05);
    EXPECT_FLOAT_EQ(FirstX(Role::Core), -0.2f);
    EXPECT_EQ(GroupMesh(Role::Core)->Vertices().size(), 4u);
}

TEST_F(BakedWeaponVfxBatchTest, ASpeedOfZeroStillAdvancesAHundredthOfTheStep) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.01);  // the driver starts
    // Drops what the frame drew, so that the mesh read below comes from the Render calls.
    Batch::ClearRenderedMeshes(true);
    // Nine calls tell the two outcomes apart: full steps of 0.01 s would reach 0.01 + 0.09 = 0.1 s
    // and frame 1, while hundredths of them reach 0.0109 s and stay in frame 0.
    for (int i = 0; i < 9; ++i) Batch::Render(0);  // 9 × 0.0001 s more: still frame 0
    EXPECT_FLOAT_EQ(FirstX(Role::Core), -0.2f);
    engine::Engine::Tick(10);  // the driver's pass at speed 1 ends it
    EXPECT_FALSE(Drawn(Role::Core));
}

TEST_F(BakedWeaponVfxBatchTest, UnregisteringHidesWhatWasDrawnAndStopsTheEffect) {
    const Shooter leaving = MakeShooter();
    const Shooter staying = MakeShooter({4, 0, 0});
    Register(leaving);
    Register(staying);
    Frame(0.01);
    ASSERT_EQ(GroupMesh(Role::Core)->Vertices().size(), 8u);
    // Hides the whole group at once, the remaining shot included. The next frame writes the mesh
    // again with just the shot at x 4, whose first x is 3.8.
    Batch::Unregister(leaving.owner);
    EXPECT_FALSE(Drawn(Role::Core));
    Frame(0.01);
    EXPECT_EQ(GroupMesh(Role::Core)->Vertices().size(), 4u);
    EXPECT_FLOAT_EQ(FirstX(Role::Core), 3.8f);
}

TEST_F(BakedWeaponVfxBatchTest, DisabledOwnersAndUnplayableClipsDrawNothing) {
    const Shooter disabled = MakeShooter();
    Register(disabled);
    // Switched off after a valid registration and before the first frame, so the effect has never
    // been drawn when its owner goes.
    disabled.owner->SetEnabled(false);
    const Shooter empty = MakeShooter();
    // Register has to accept a clip without frames, a null clip and a null owner, and nothing may
    // be drawn for them.
    Batch::Register(empty.owner, empty.object, std::make_shared<const BakedWeaponVfxClip>(), Shot());
    Batch::Register(empty.owner, empty.object, nullptr, Shot());
    Batch::Register(nullptr, empty.object, clip, Shot());
    Frame(0.01);
    EXPECT_FALSE(Drawn(Role::Core));
    disabled.owner->SetEnabled(true);
    Frame(0.01);
    EXPECT_FALSE(Drawn(Role::Core)) << "a disabled owner's effect is gone for good";
}

TEST_F(BakedWeaponVfxBatchTest, ASubMeshOutOfRangeContributesNothing) {
    // The core draw asks for sub-mesh 1, which Square does not have; the other three draws keep
    // index 0 and must not suffer from it.
    clip = MakeClip(false, {0}, 1);
    Register(MakeShooter());
    Frame(0.01);
    EXPECT_FALSE(Drawn(Role::Core));
    EXPECT_TRUE(Drawn(Role::Glow));
}

TEST_F(BakedWeaponVfxBatchTest, GroupsLostWithTheirSceneAreRebuiltUnderANewRoot) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.01);
    engine::SceneGraph::Destroy(&WeaponVfxBatchObjectCleanup::BatchRoot());
    Frame(0.01);  // the root, its groups and its driver go at the end of this frame
    EXPECT_EQ(RootCount(), 0);

    const Shooter next = MakeShooter({1, 0, 0});
    Register(next);
    // The new root comes with the registration itself, before another frame has run.
    EXPECT_EQ(RootCount(), 1);
    Frame(0.01);
    ASSERT_TRUE(Drawn(Role::Core));
    EXPECT_EQ(GroupRenderer(Role::Core)->GetGameObject().Parent(), &WeaponVfxBatchObjectCleanup::BatchRoot());
}

TEST_F(BakedWeaponVfxBatchTest, ClearForgetsEveryEffectButKeepsTheGroups) {
    const Shooter shooter = MakeShooter();
    Register(shooter);
    Frame(0.01);
    const engine::MeshRenderer* group = GroupRenderer(Role::Core);
    Batch::Clear();
    EXPECT_FALSE(Drawn(Role::Core));
    Frame(0.01);
    EXPECT_FALSE(Drawn(Role::Core));
    // GroupRenderer also finds disabled groups, so the same pointer means that the renderer was
    // kept for reuse and not made anew.
    EXPECT_EQ(GroupRenderer(Role::Core), group);
}

}  // namespace
}  // namespace quorbit
