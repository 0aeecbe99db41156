/*
 * Follows interface objects through the pool: Spawn hands out an idle instance or makes a new one,
 * and Release normally switches it off and parks it under a holder such as "[Pool] Cell". Tests
 * tell reuse from creation by comparing pointers or by the created flag. Where an object should be
 * destroyed, an ObjectHandle is taken first and read after a Frame, because a raw pointer could
 * not be tested afterwards.
 */
#include "core/ui/UIObjectPool.h"

#include <gtest/gtest.h>

#include "UIManagerFixture.h"
#include "engine/scene/SceneGraph.h"

namespace quorbit::ui_manager_test {
namespace {

class UIObjectPoolTest : public UIManagerTest {
protected:
    // The name serves both to load the prefab and as the key for the pool. The temporary from
    // LoadUIPrefab lasts until the full expression ends, hence through the call to Spawn.
    engine::GameObject* SpawnOf(const char* name, engine::GameObject* parent, bool& created) {
        return ui_.Pool().Spawn(UIManager::LoadUIPrefab(name).get(), name, parent, created);
    }
    // For tests that don't care whether the object is new. A null parent places it under the
    // interface root.
    engine::GameObject* SpawnOf(const char* name, engine::GameObject* parent = nullptr) {
        bool created = false;
        return SpawnOf(name, parent, created);
    }
};

TEST_F(UIObjectPoolTest, AReleasedObjectComesBackUnderItsNewParentAndOnlyItsTopViewsAreTold) {
    engine::GameObject& first = engine::GameObject::Create("First", ui_.Root());
    engine::GameObject& second = engine::GameObject::Create("Second", ui_.Root());
    bool created = false;
    engine::GameObject* cell = SpawnOf("Cell", &first, created);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(created);
    auto* top = cell->GetComponent<CountingCell>();
    auto* icon = cell->FindChild("Icon")->GetComponent<CountingCell>();

    ui_.Pool().Release(cell);
    // Spoils the scale while the object is idle, so that the scale of one found after the next
    // Spawn must come from the pool.
    cell->GetTransform().SetLocalScale({3, 3, 3});
    EXPECT_FALSE(cell->ActiveSelf());
    EXPECT_EQ(cell->Parent()->Name(), "[Pool] Cell");

    EXPECT_EQ(SpawnOf("Cell", &second, created), cell);
    EXPECT_FALSE(created);
    EXPECT_TRUE(cell->ActiveInHierarchy());
    EXPECT_EQ(cell->Parent(), &second);
    EXPECT_EQ(cell->GetTransform().LocalScale(), engine::Vector3::One());
    // Two Spawns and one Release are counted, but initialization happens once in the object's life
    // and is not repeated on reuse.
    EXPECT_EQ(top->hooks.spawned, 2);
    EXPECT_EQ(top->hooks.released, 1);
    EXPECT_EQ(top->hooks.initialized, 1);
    EXPECT_EQ(icon->hooks.spawned, 0) << "deeper views are not the pool's to tell";
    EXPECT_EQ(icon->hooks.initialized, 1) << "they set themselves up at their first enable";
}

TEST_F(UIObjectPoolTest, PoolItemFlagsKeepAReleasedObjectActiveOrWhereItIs) {
    engine::GameObject& host = engine::GameObject::Create("Host", ui_.Root());
    engine::GameObject* active = SpawnOf("KeepActiveCell", &host);
    engine::GameObject* placed = SpawnOf("KeepParentCell", &host);
    ASSERT_TRUE(active && placed);

    // Each flag lifts one half of the usual release: the first object moves to its holder but
    // stays active, the second is switched off but stays under its host.
    ui_.Pool().Release(active);
    ui_.Pool().Release(placed);
    EXPECT_TRUE(active->ActiveSelf());
    EXPECT_EQ(active->Parent()->Name(), "[Pool] KeepActiveCell");
    EXPECT_EQ(active->GetComponent<CountingCell>()->hooks.released, 1);
    EXPECT_FALSE(placed->ActiveSelf());
    EXPECT_EQ(placed->Parent(), &host);
    // An object left with its old parent still counts as idle, so the next Spawn finds it although
    // it is under no holder.
    EXPECT_EQ(SpawnOf("KeepParentCell"), placed);
}

TEST_F(UIObjectPoolTest, WhatCannotBeKeptIsDestroyed) {
    engine::GameObject* cell = SpawnOf("Cell");
    engine::GameObject& foreign = engine::GameObject::Create("Foreign", ui_.Root());
    ASSERT_NE(cell, nullptr);
    const engine::ObjectHandle cellHandle = cell;
    const engine::ObjectHandle foreignHandle = &foreign;

    ui_.Root()->Parent()->SetActive(false);  // "@UIRoot" itself is switched off
    ui_.Pool().Release(cell);
    ui_.Pool().Release(&foreign);
    Frame();
    EXPECT_FALSE(cellHandle) << "no usable root: destroyed instead of pooled";
    EXPECT_FALSE(foreignHandle) << "not made by the pool";
}

TEST_F(UIObjectPoolTest, AnIdleObjectDestroyedBehindThePoolsBackIsSkipped) {
    engine::GameObject* cell = SpawnOf("Cell");
    ASSERT_NE(cell, nullptr);
    ui_.Pool().Release(cell);
    // The pool is not told of this, so its idle entry outlives the object. The next Spawn has to
    // pass over that entry and create a new instance.
    engine::SceneGraph::Destroy(cell);
    Frame();

    bool created = false;
    engine::GameObject* next = SpawnOf("Cell", nullptr, created);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(next->Parent(), ui_.Root()) << "no parent given: the interface root";
}

TEST_F(UIObjectPoolTest, ClearDestroysIdleObjectsAndHoldersWhileHandedOutOnesArePooledLater) {
    // With no Release between them, the two Spawns give two different objects, so one can be idle
    // while the other is still in use.
    engine::GameObject* idle = SpawnOf("Cell");
    engine::GameObject* out = SpawnOf("Cell");
    ASSERT_TRUE(idle && out);
    ui_.Pool().Release(idle);
    const engine::ObjectHandle idleHandle = idle;
    // The holder has to be looked up before Clear, while the idle object can still lead to it.
    const engine::ObjectHandle holder = idle->Parent();

    ui_.Pool().Clear();
    Frame();
    EXPECT_FALSE(idleHandle);
    EXPECT_FALSE(holder);

    // Clear doesn't make the pool forget what it handed out: this object is kept, where one the
    // pool never made would be destroyed.
    ui_.Pool().Release(out);
    EXPECT_EQ(out->Parent()->Name(), "[Pool] Cell") << "under a new holder";
    EXPECT_EQ(SpawnOf("Cell"), out);
}

}  // namespace
}  // namespace quorbit::ui_manager_test
