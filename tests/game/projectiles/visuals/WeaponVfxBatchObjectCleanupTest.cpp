/*
 * Checks how objects left over from weapon effect batches are swept away and how the root object
 * that the batches share is found and put in order. The sweep has no call of its own here: the
 * first render of either batch triggers it, and both share one pending state that the engine's
 * static reset sets again. Destroyed objects stay until the frame ends, so the tests look once
 * right after the render and again after a frame.
 */
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/projectiles/visuals/BatchMeshProbe.h"
#include "projectiles/visuals/BakedWeaponVfxBatch.h"
#include "projectiles/visuals/BakedWeaponVfxBatchDriver.h"
#include "projectiles/visuals/SpreadProjectileRenderBatch.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using Cleanup = WeaponVfxBatchObjectCleanup;
using WeaponVfxBatchObjectCleanupTest = testing_support::EngineTest;

// A mesh renderer on an object of the name, drawing a mesh of the mesh name.
std::shared_ptr<engine::Mesh> Leftover(const std::string& name, const std::string& meshName, bool active = true) {
    // The object and its mesh are named separately because the sweep looks at both: the object's
    // name decides on removal, the mesh's name on whether the mesh is let go as the batch's own.
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(active);
    auto mesh = std::make_shared<engine::Mesh>(meshName);
    object.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    object.AddComponent<engine::MeshRenderer>();
    return mesh;
}

TEST(WeaponVfxBatchObjectCleanup, BatchObjectsAreNamedByTheBatchPrefixes) {
    for (const char* name : {"BakedVfx_VFX_20_Core", "SpreadTrailBatch_19", "SpreadParticleBatch_20"})
        EXPECT_TRUE(Cleanup::IsBatchObject(name)) << name;
    // A prefix counts only at the very start and in full, and the root's own name is not a batch
    // object.
    for (const char* name : {"", "@BakedWeaponVfx", "MyBakedVfx_", "Spread"}) EXPECT_FALSE(Cleanup::IsBatchObject(name)) << name;
}

TEST_F(WeaponVfxBatchObjectCleanupTest, TheFirstRenderAfterStartUpRemovesLeftoverBatchObjectsOnce) {
    // Held weakly, so the mesh expires as soon as the scene lets go of it. The next leftover is
    // inactive, which shows that the sweep reaches inactive objects too.
    const std::weak_ptr<engine::Mesh> baked = Leftover("BakedVfx_VFX_20_Old", "BakedVfx_VFX_20_Old");
    const std::weak_ptr<engine::Mesh> spread = Leftover("SpreadTrailBatch_19", "SpreadTrailBatch_19", false);
    const std::shared_ptr<engine::Mesh> foreignMesh = Leftover("SpreadParticleBatch_20", "Authored");
    // The mesh has a batch name but the object doesn't, so the object must survive.
    const std::shared_ptr<engine::Mesh> other = Leftover("Ship", "BakedVfx_Ship");

    // Looked up before the render and still valid after it, because the object isn't gone until
    // Frame runs.
    engine::MeshRenderer* renderer = testing_support::BatchRenderer("BakedVfx_VFX_20_Old");
    SpreadProjectileRenderBatch::Render(1);
    // Switched off and its batch mesh let go at once, the object at the end of the frame.
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(renderer->GetGameObject().IsBeingDestroyed());
    EXPECT_TRUE(baked.expired());
    EXPECT_TRUE(spread.expired());
    Frame();
    EXPECT_EQ(testing_support::BatchRenderer("BakedVfx_VFX_20_Old"), nullptr);
    EXPECT_EQ(testing_support::BatchRenderer("SpreadTrailBatch_19"), nullptr);
    EXPECT_EQ(testing_support::BatchRenderer("SpreadParticleBatch_20"), nullptr);
    EXPECT_EQ(foreignMesh.use_count(), 1) << "a mesh of another name is only detached";
    EXPECT_NE(testing_support::BatchRenderer("Ship"), nullptr);

    // Once only: later batch objects are the batches' own.
    Leftover("BakedVfx_VFX_20_New", "BakedVfx_VFX_20_New");
    // The other batch renders this time: the sweep was used up by the spread batch and must not
    // run again for this one.
    BakedWeaponVfxBatch::Render(1);
    Frame();
    EXPECT_NE(testing_support::BatchRenderer("BakedVfx_VFX_20_New"), nullptr);
}

TEST_F(WeaponVfxBatchObjectCleanupTest, TheStartUpResetMakesTheSweepPendingAgain) {
    // Uses up the pending sweep, so the removal below can only come from the reset.
    BakedWeaponVfxBatch::Render(1);
    engine::Engine::ResetStatics();

    Leftover("BakedVfx_VFX_0_Old", "BakedVfx_VFX_0_Old");
    BakedWeaponVfxBatch::Render(1);
    Frame();
    EXPECT_EQ(testing_support::BatchRenderer("BakedVfx_VFX_0_Old"), nullptr);
}

TEST_F(WeaponVfxBatchObjectCleanupTest, TheRootIsFoundByNameGivenItsDriverAndKeptAtTheOrigin) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    engine::GameObject& found = engine::GameObject::Create(std::string(Cleanup::BatchRootName), &holder);
    // Offset, scale and parent are all wrong for a root whose children use world coordinates;
    // BatchRoot has to undo each of them.
    found.GetTransform().SetLocalPosition({1, 2, 3});
    found.GetTransform().SetLocalScale({2, 2, 2});

    engine::GameObject& root = Cleanup::BatchRoot();
    EXPECT_EQ(&root, &found);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(root.GetTransform().Position(), engine::Vector3::Zero());
    EXPECT_EQ(root.GetTransform().LossyScale(), engine::Vector3::One());
    EXPECT_NE(root.GetComponent<BakedWeaponVfxBatchDriver>(), nullptr);

    // Moved again after the first call, to show that the position is put right on each call and
    // not just when the root is found.
    root.GetTransform().SetLocalPosition({4, 0, 0});
    EXPECT_EQ(&Cleanup::BatchRoot(), &found);
    EXPECT_EQ(found.GetTransform().Position(), engine::Vector3::Zero());
}

}  // namespace
}  // namespace quorbit
