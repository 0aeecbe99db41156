/*
 * Tests the shared object pool by spawning, releasing and prewarming small templates and comparing
 * the objects, statistics and log with what is expected. Objects are grouped by a key that is
 * separate from the template name; each carries an InGamePoolItem with that key, by which a
 * release finds its way back. A spawn takes an idle object first and creates one only if the key's
 * budget allows it. The pool's state is static, so tests that need a second fresh start within one
 * body reset the engine's statics.
 */
#include "presentation/InGameObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneGraph.h"
#include "presentation/IPooledObject.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Vector3;

// A static list, because probes are created from templates and the test has no hand in their
// construction. It is shared by all tests, so SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records its notifications, with its object's active flag and the colour of its renderer at the time.
class PoolListenerProbe final : public engine::Component, public IPooledObject {
public:
    void OnSpawnedFromPool() override { Calls().push_back("spawned " + GetGameObject().Name()); }
    void OnDespawnedToPool() override {
        Calls().push_back(std::string("despawned ") + (GetGameObject().ActiveSelf() ? "active" : "inactive"));
    }
    void SetFields(const nlohmann::json&) {}
};
// Registered by name so that a template's JSON can ask for the probe.
ENGINE_REGISTER_COMPONENT(PoolListenerProbe, "PoolListenerProbe");

class InGameObjectPoolTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        Calls().clear();
        PooledTemplate("PF_Dot", R"({"type": "SpriteRenderer", "fields": {"sortingOrder": 5}})");
    }

    // The key can vary while the template stays the same, which gives a test several independent
    // pools of one kind of object.
    static GameObject* SpawnDot(const std::string& key = "Dot") {
        return InGameObjectPool::Spawn(key, "PF_Dot", "Dot", Vector3{1, 2, 0}, nullptr);
    }
};

TEST_F(InGameObjectPoolTest, SpawnPlacesNamesAndActivatesUnderTheParent) {
    GameObject& parent = GameObject::Create("Field");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject* object = InGameObjectPool::Spawn("Dot", "PF_Dot", "Shot", Vector3{1, 2, 3}, &parent);

    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Shot");
    EXPECT_EQ(object->Parent(), &parent);
    // The parent is at x 10, yet the object's world position is the one passed in: the position is
    // not relative to the parent.
    EXPECT_EQ(object->GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(InGameObjectPool::Item(object)->Key, "Dot");
    EXPECT_TRUE(InGameObjectPool::Root().IsPersistent());
    EXPECT_EQ(InGameObjectPool::Root().Name(), "@ObjectPool");
}

TEST_F(InGameObjectPoolTest, BudgetRefusesCreationsCountsThemAndWarnsOnce) {
    InGameObjectPool::SetBudget("Dot", 2);
    GameObject* first = SpawnDot();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(SpawnDot(), nullptr);
    EXPECT_FALSE(InGameObjectPool::CanSpawn("Dot"));

    EXPECT_EQ(SpawnDot(), nullptr);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").SpawnDenied, 1);
    // The message comes with the first denial for the key; the second below adds to the count but
    // not to the log.
    EXPECT_EQ(
        log.Count("[InGameObjectPool] Budget reached for 'Dot' (2/2). Further denials are counted in pool stats."), 1);

    EXPECT_EQ(SpawnDot(), nullptr);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").SpawnDenied, 2);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);

    // Giving one back makes room again, and the next spawn returns that same object. Reuse is not
    // a creation, so Created stays 2.
    InGameObjectPool::Release(first);
    EXPECT_TRUE(InGameObjectPool::CanSpawn("Dot"));
    EXPECT_EQ(SpawnDot(), first);
    const InGamePoolStats stats = InGameObjectPool::Stats("Dot");
    EXPECT_EQ(stats.Created, 2);
    EXPECT_EQ(stats.Active, 2);
    EXPECT_EQ(stats.PeakActive, 2);
}

TEST_F(InGameObjectPoolTest, ZeroOrNegativeBudgetIsUnlimited) {
    for (int budget : {0, -3}) {
        // Separate keys, "Dot0" and "Dot-3", so neither case sees the other's objects.
        const std::string key = "Dot" + std::to_string(budget);
        InGameObjectPool::SetBudget(key, budget);
        for (int i = 0; i < 4; ++i) ASSERT_NE(SpawnDot(key), nullptr) << budget;
        EXPECT_TRUE(InGameObjectPool::CanSpawn(key)) << budget;
        // A negative budget is reported as 0, the value for no limit.
        EXPECT_EQ(InGameObjectPool::Stats(key).Budget, 0) << budget;
    }
    EXPECT_FALSE(InGameObjectPool::CanSpawn(""));
}

TEST_F(InGameObjectPoolTest, InstancesDestroyedInUseStayCountedButFreeTheBudget) {
    InGameObjectPool::SetBudget("Dot", 1);
    GameObject& scene = GameObject::Create("Scene");
    ASSERT_NE(InGameObjectPool::Spawn("Dot", "PF_Dot", "Dot", {}, &scene), nullptr);
    engine::SceneGraph::Destroy(&scene);
    // Destruction is completed by the frame; afterwards the pool no longer counts the object
    // against the budget.
    Frame();

    EXPECT_TRUE(InGameObjectPool::CanSpawn("Dot"));
    GameObject* again = SpawnDot();
    ASSERT_NE(again, nullptr);
    // Created counts every instance ever made, so it passes the budget of 1 here. The budget is
    // measured against instances that still exist.
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Created, 2);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").SpawnDenied, 0);
}

TEST_F(InGameObjectPoolTest, PrewarmFillsUpToTheCountAndNumbersInstancesInOrder) {
    InGameObjectPool::Prewarm("Dot", "PF_Dot", 3);
    // The number is a target, not an addition: after three, this call makes two more. Asking for
    // five again, or for four, then changes nothing.
    InGameObjectPool::Prewarm("Dot", "PF_Dot", 5);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Created, 5);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Available, 5);
    InGameObjectPool::Prewarm("Dot", "PF_Dot", 5);
    InGameObjectPool::Prewarm("Dot", "PF_Dot", 4);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Created, 5);

    GameObject* group = InGameObjectPool::Root().FindChild("[Pool] Dot");
    ASSERT_NE(group, nullptr);
    std::vector<std::string> names;
    for (GameObject* child : group->Children()) {
        names.push_back(child->Name());
        EXPECT_FALSE(child->ActiveSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Dot_Pooled_1", "Dot_Pooled_2", "Dot_Pooled_3", "Dot_Pooled_4",
                                               "Dot_Pooled_5"}));
}

TEST_F(InGameObjectPoolTest, PrewarmStopsAtTheBudget) {
    InGameObjectPool::SetBudget("Dot", 2);
    InGameObjectPool::Prewarm("Dot", "PF_Dot", 5);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Created, 2);
    // Two of five are made, and one denial is counted instead of three: prewarming stops at the
    // first refusal.
    EXPECT_EQ(InGameObjectPool::Stats("Dot").SpawnDenied, 1);
}

TEST_F(InGameObjectPoolTest, PrewarmAsyncSpreadsCreationsOverFrames) {
    struct Case {
        int count, perFrame;
        std::vector<int> createdAfterEachFrame;
    };
    // Each row gives the created count at the start and after each of three frames. A rate of 0
    // acts as 1, so the routine still advances. With 7 at 3 a frame the counts are 3, 6 and 7, the
    // last batch being the remainder.
    const Case cases[] = {{3, 0, {1, 2, 3, 3}}, {3, 1, {1, 2, 3, 3}}, {7, 3, {3, 6, 7, 7}}};
    for (const Case& c : cases) {
        // Empties the pool between the cases, which share a key; the asset root has to be set
        // again afterwards.
        engine::Engine::ResetStatics();
        engine::Resources::SetRoot(assets.Path());
        GameObject& runner = GameObject::Create("Runner");
        runner.AddComponent<PoolListenerProbe>().StartRoutine(
            InGameObjectPool::PrewarmAsync("Dot", "PF_Dot", c.count, c.perFrame));
        // Read before any frame has passed: the first batch is created as soon as the routine
        // starts.
        std::vector<int> created{InGameObjectPool::Stats("Dot").Created};
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            created.push_back(InGameObjectPool::Stats("Dot").Created);
        }
        EXPECT_EQ(created, c.createdAfterEachFrame) << c.count << "/" << c.perFrame;
    }
}

TEST_F(InGameObjectPoolTest, PopSkipsIdleInstancesDestroyedBehindThePool) {
    InGameObjectPool::Prewarm("Dot", "PF_Dot", 3);
    GameObject* group = InGameObjectPool::Root().FindChild("[Pool] Dot");
    GameObject* bottom = group->Child(0);
    // The higher index goes first, so the lower one still names the intended child. No frame
    // follows, so both are still waiting to be destroyed when the pool is asked.
    engine::SceneGraph::Destroy(group->Child(2));
    engine::SceneGraph::Destroy(group->Child(1));

    // The idle objects are taken from the latest backwards; the two dying ones are passed over and
    // the first is returned. With none left idle, the next spawn creates a fourth instance.
    EXPECT_EQ(SpawnDot(), bottom);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Available, 0);
    EXPECT_NE(SpawnDot(), nullptr);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Created, 4);
}

TEST_F(InGameObjectPoolTest, ReleasingAnIdleObjectIsRefused) {
    GameObject* object = SpawnDot();
    InGameObjectPool::Release(object);
    InGameObjectPool::Release(object);

    EXPECT_EQ(InGameObjectPool::Stats("Dot").Available, 1);
    EXPECT_TRUE(log.Contains("already in the pool"));
    // Had the second release been accepted, the object would be in the pool twice and both spawns
    // would return it, giving two users one object.
    EXPECT_EQ(SpawnDot(), object);
    EXPECT_NE(SpawnDot(), object);
}

TEST_F(InGameObjectPoolTest, ReleaseDestroysWhatThePoolDidNotMake) {
    GameObject& loose = GameObject::Create("Loose");
    GameObject& keyless = GameObject::Create("Keyless");
    // An item alone is not enough: without a key there is no pool to return to, so this object is
    // destroyed like the loose one.
    keyless.AddComponent<InGamePoolItem>();
    InGameObjectPool::Release(&loose);
    InGameObjectPool::Release(&keyless);
    InGameObjectPool::Release(nullptr);

    EXPECT_TRUE(loose.IsBeingDestroyed());
    EXPECT_TRUE(keyless.IsBeingDestroyed());
}

TEST_F(InGameObjectPoolTest, MissingTemplatesAndPoolItemsAreLoggedAndGiveNone) {
    Asset("Prefabs/PF_Bare", R"({"components": [{"type": "SpriteRenderer"}]})");

    EXPECT_EQ(InGameObjectPool::Spawn("Gone", "PF_Gone", "x", {}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("[InGameObjectPool] Template 'PF_Gone' not found."));
    EXPECT_EQ(InGameObjectPool::Spawn("Bare", "PF_Bare", "x", {}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("[InGameObjectPool] Template 'PF_Bare' is missing InGamePoolItem."));
    InGameObjectPool::Prewarm("Gone", "PF_Gone", 2);
    // One message from the spawn and one from the prewarm, which gives up after the first failure
    // though two instances were asked for.
    EXPECT_EQ(log.Count("[InGameObjectPool] Template 'PF_Gone' not found."), 2);
    // An instance that turns out to lack the item is not counted as created.
    EXPECT_EQ(InGameObjectPool::Stats("Bare").Created, 0);
}

TEST_F(InGameObjectPoolTest, ReleaseAllUnderReleasesOutermostActivePooledObjects) {
    PooledTemplate("PF_Box");
    GameObject& field = GameObject::Create("Field");
    GameObject* outer = InGameObjectPool::Spawn("Box", "PF_Box", "Outer", {}, &field);
    GameObject* inner = InGameObjectPool::Spawn("Dot", "PF_Dot", "Inner", {}, outer);
    GameObject* asleep = InGameObjectPool::Spawn("Dot", "PF_Dot", "Asleep", {}, &field);
    // Inactive pooled objects are passed over by the release below, so this one stays under the
    // field.
    asleep->SetActive(false);

    InGameObjectPool::ReleaseAllUnder(&field);

    EXPECT_EQ(InGameObjectPool::Stats("Box").Available, 1);
    // The inner object goes along inside the outer one and is not released itself; it keeps its
    // parent and does not become available.
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Available, 0);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(asleep->Parent(), &field);
    InGameObjectPool::ReleaseAllUnder(nullptr);
}

TEST_F(InGameObjectPoolTest, ReleaseAllUnderAPooledRootReleasesTheRoot) {
    PooledTemplate("PF_Box");
    GameObject* box = InGameObjectPool::Spawn("Box", "PF_Box", "Box", {}, nullptr);
    InGameObjectPool::Spawn("Dot", "PF_Dot", "Inner", {}, box);

    // The search includes the object passed in. Since the box is pooled, it is the outermost one,
    // and the search goes no deeper.
    InGameObjectPool::ReleaseAllUnder(box);

    EXPECT_EQ(InGameObjectPool::Stats("Box").Available, 1);
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Available, 0);
}

TEST_F(InGameObjectPoolTest, StatsOfAnUnusedKeyAreZeros) {
    const InGamePoolStats stats = InGameObjectPool::Stats("Never");
    // The key is echoed even though nothing was ever pooled under it.
    EXPECT_EQ(stats.Key, "Never");
    EXPECT_EQ(std::vector<int>(
                  {stats.Created, stats.Available, stats.Active, stats.Budget, stats.PeakActive, stats.SpawnDenied}),
              std::vector<int>(6, 0));
}

TEST_F(InGameObjectPoolTest, TopListenersHearSpawnAndReleaseBeforeTheObjectGoesAway) {
    // Two probes, one on the object and one on its child. A single entry per event below shows
    // that the child is not told.
    PooledTemplate("PF_Heard", R"({"type": "PoolListenerProbe"})",
                   R"({"name": "Child", "components": [{"type": "PoolListenerProbe"}]})");
    std::vector<std::string> cleared;
    InGameObjectPool::SetScheduledWorkClearer([&cleared](GameObject& object) { cleared.push_back(object.Name()); });

    GameObject* object = InGameObjectPool::Spawn("Heard", "PF_Heard", "Heard", {}, nullptr);
    InGameObjectPool::Release(object);

    // The word "active" proves that the notice comes before the object is switched off, so a
    // listener can still act on it. The work clearer runs once, for the released object.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"spawned Heard", "despawned active"}));
    EXPECT_EQ(cleared, std::vector<std::string>{"Heard"});
}

TEST_F(InGameObjectPoolTest, SpawnSpriteSizesColoursAndSortsTheMainRenderer) {
    engine::SpriteRenderer* renderer =
        InGameObjectPool::SpawnSprite("Dot", "PF_Dot", "Flash", engine::Color{1, 0, 0, 0.5f}, {2, 3}, {}, nullptr, 40);

    ASSERT_NE(renderer, nullptr);
    // The two sizes become the x and y scale, with z set to 1.
    EXPECT_EQ(renderer->GetTransform().LocalScale(), (Vector3{2, 3, 1}));
    // The template names no sprite, so the pool supplies a plain square; the sorting order 40
    // replaces the template's 5.
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->name, "Square");
    EXPECT_EQ(renderer->color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(renderer->sortingOrder, 40);

    PooledTemplate("PF_Blank");
    EXPECT_EQ(InGameObjectPool::SpawnSprite("Blank", "PF_Blank", "x", engine::Color::White(), {1, 1}, {}, nullptr, 0),
              nullptr);
    EXPECT_TRUE(log.Contains("[InGameObjectPool] 'Blank' is missing a sprite renderer."));
    // The unusable object was already spawned, so it is released again and not left active.
    EXPECT_EQ(InGameObjectPool::Stats("Blank").Available, 1);
}

TEST_F(InGameObjectPoolTest, TypedSpawnReleasesAnObjectWithoutTheComponent) {
    EXPECT_NE(InGameObjectPool::Spawn<engine::SpriteRenderer>("Dot", "PF_Dot", "x", {}, nullptr), nullptr);
    EXPECT_EQ(InGameObjectPool::Spawn<PoolListenerProbe>("Dot", "PF_Dot", "x", {}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("[InGameObjectPool] 'PF_Dot' is missing PoolListenerProbe."));
    // The first object is still in use; the one available is the second, returned because it had
    // no probe.
    EXPECT_EQ(InGameObjectPool::Stats("Dot").Available, 1);
}

}  // namespace
}  // namespace quorbit
