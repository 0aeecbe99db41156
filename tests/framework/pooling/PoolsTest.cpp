/*
 * Spawns, releases, prewarms and clears copies of a small prefab and checks what the pool hands
 * out and in what state. Pools are keyed by template name; each has a holder object under one
 * persistent root, where idle copies wait and copies spawned without a parent stay. PoolProbe
 * components on the copies write each pool call to the fixture's journal and count their own
 * constructions, which shows whether a spawn reused a copy. The probe's static members are shared
 * by all copies, so SetUp resets them before the prefab is loaded.
 */
#include "framework/pooling/Pools.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "framework/pooling/IPoolResettable.h"
#include "framework/pooling/PooledRef.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::GameObject;
using halvicorn::Pools;
using testing_support::Journal;

// A component with authored fields that records the pool's calls and the state it sees then.
class PoolProbe : public engine::Component, public halvicorn::IPoolResettable {
public:
    // Null turns recording off. Otherwise it points at the running fixture's member, so it must
    // not outlive that fixture.
    static inline Journal* journal = nullptr;
    // Counts constructions, not live probes: if it stays the same across a spawn, no new copy was
    // made.
    static inline int created = 0;
    static inline std::string throwOnSpawn;  // the label whose OnPoolSpawned throws

    PoolProbe() { ++created; }

    // A field missing from the JSON keeps its present value, because that value is passed as the
    // default.
    void SetFields(const nlohmann::json& fields) {
        label = fields.value("label", label);
        color = fields.value("color", color);
        hits = fields.value("hits", hits);
    }
    // The part of the probe that a release puts back. The tick counter is left out on purpose of
    // the comparison in the first test: it survives the release and so shows whether the routine
    // still runs.
    struct State {
        std::string label;
        std::string color;
        int hits;
    };
    State CaptureState() const { return {label, color, hits}; }
    void RestoreState(const State& state) {
        label = state.label;
        color = state.color;
        hits = state.hits;
    }

    void OnPoolSpawned() override {
        // Recorded before the possible throw, so the journal shows the call even when this handler
        // fails.
        Record("spawned", GetGameObject().ActiveInHierarchy() ? "active" : "inactive");
        if (label == throwOnSpawn) throw std::runtime_error("boom");
    }
    // Notes the colour at the time of the call, which tells whether the authored state had already
    // been restored.
    void OnPoolDespawned() override { Record("despawned", color); }

    void StartTicking() {
        // The probe is passed as an argument and not captured: the lambda object is gone after
        // this statement, while the coroutine frame keeps its parameters across each wait.
        StartRoutine([](PoolProbe& self) -> engine::Routine {
            for (;;) {
                ++self.ticks;
                co_await engine::WaitFrame{};
            }
        }(*this));
    }

    std::string label;
    std::string color;
    int hits = 0;
    int ticks = 0;

private:
    void Record(const std::string& hook, const std::string& seen) {
        // Builds entries such as "spark:spawned:active": label, hook, then what the hook saw.
        if (journal) journal->push_back(label + ":" + hook + ":" + seen);
    }
};

ENGINE_REGISTER_COMPONENT(PoolProbe, "PoolProbe");

class PoolsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root must be set before the load below, which resolves the prefab path against it.
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
        PoolProbe::journal = &journal;
        PoolProbe::created = 0;
        PoolProbe::throwOnSpawn.clear();
        spark = engine::Templates::Load("Prefabs/Pooling/PF_Spark");
        ASSERT_TRUE(spark);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared after the base teardown, so a probe called during that teardown still finds a
        // live journal.
        PoolProbe::journal = nullptr;
    }

    // Gives null when either the root or the pool's holder does not exist, which the clearing test
    // uses to show that a holder is gone.
    static GameObject* Holder(const std::string& name) {
        GameObject* root = GameObject::Find("[HalvicornPool_Root]");
        return root ? root->FindChild("[Pool] " + name) : nullptr;
    }
    // The object must carry a probe, since the result is dereferenced unchecked.
    static PoolProbe& Probe(GameObject& object) { return *object.GetComponent<PoolProbe>(); }

    Journal journal;
    std::shared_ptr<const engine::Template> spark;
};

TEST_F(PoolsTest, ReleasedObjectComesBackInItsAuthoredState) {
    GameObject& parent = GameObject::Create("Field");
    // The offset separates the two ways of attaching a child: keeping the world position would
    // give a local x of -100, while keeping the local layout leaves (0, 0, 5).
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    GameObject* object = Pools::Spawn(spark, &parent);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Parent(), &parent);
    EXPECT_EQ(object->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 5})) << "local layout kept";

    GameObject* core = object->FindChild("Core");
    GameObject* flash = object->FindChild("Flash");
    // From here the test changes something of each kind that a release has to undo: name,
    // transforms, component fields, enabled and active flags, and a running routine, on the object
    // and on its children.
    object->SetName("Spark (used)");
    object->GetTransform().SetLocalPosition({7, 7, 7});
    object->GetTransform().SetLocalScale({3, 3, 3});
    Probe(*object).hits = 12;
    core->SetActive(false);
    core->GetTransform().SetLocalPosition({9, 9, 9});
    core->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    Probe(*core).color = "green";
    Probe(*core).SetEnabled(false);
    flash->SetActive(true);
    Probe(*object).StartTicking();
    Frames(2);
    // Taken after two frames, so the routine has had time to run before the release.
    const int ticks = Probe(*object).ticks;

    ASSERT_TRUE(Pools::Release(object));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->Parent(), Holder("PF_Spark"));
    EXPECT_TRUE(object->GetComponent<halvicorn::PooledRef>()->IsInPool());
    EXPECT_EQ(object->Name(), "PF_Spark");
    EXPECT_EQ(object->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 5}));
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(Probe(*object).hits, 0);
    EXPECT_TRUE(core->ActiveSelf());
    EXPECT_EQ(core->GetTransform().LocalPosition(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(core->GetTransform().LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(Probe(*core).color, "red");
    EXPECT_TRUE(Probe(*core).Enabled());
    EXPECT_FALSE(flash->ActiveSelf());
    // This scale was not touched above. It guards against a restore that sets every scale to one
    // instead of the authored value.
    EXPECT_EQ(flash->GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));

    EXPECT_EQ(Pools::Spawn(spark, &parent), object) << "the idle object is handed out again";
    // Being active again must not wake the old routine, so the count has to stand still over these
    // frames.
    Frames(3);
    EXPECT_EQ(Probe(*object).ticks, ticks) << "its routine stopped at the release";
}

TEST_F(PoolsTest, SecondReleaseIsRefusedAndTheObjectIsHandedOutOnce) {
    GameObject* object = Pools::Spawn(spark);
    EXPECT_TRUE(Pools::Release(object));
    EXPECT_FALSE(Pools::Release(object));
    // Naming the right pool does not help either: the object is already idle. Were it accepted
    // twice, the next two spawns would both return it.
    EXPECT_FALSE(Pools::Release(object, "PF_Spark"));
    EXPECT_EQ(Pools::Spawn(spark), object);
    EXPECT_NE(Pools::Spawn(spark), object);
    // Both copies were spawned without a parent, so they sit under the holder although they are in
    // use.
    EXPECT_EQ(Holder("PF_Spark")->ChildCount(), 2);
}

TEST_F(PoolsTest, RefusedReleasesLeaveTheObjectUntouched) {
    GameObject& parent = GameObject::Create("Field");
    GameObject* object = Pools::Spawn(spark, &parent);
    // Creates a second pool, so that the release with its key below fails because the object
    // belongs elsewhere and not because the pool is missing.
    Pools::Prewarm(std::make_shared<engine::Template>("", engine::TemplateNode{.name = "PF_Other"}), 1);
    GameObject& stranger = GameObject::Create("Stranger");
    GameObject& unkeyed = GameObject::Create("Unkeyed");
    // Added by hand, so no pool has given this reference a key.
    unkeyed.AddComponent<halvicorn::PooledRef>();
    // Drops the entries written by the spawn, leaving the journal empty unless a refused release
    // notifies someone.
    journal.clear();

    EXPECT_FALSE(Pools::Release(nullptr));
    EXPECT_FALSE(Pools::Release(&stranger)) << "no PooledRef";
    EXPECT_FALSE(Pools::Release(&unkeyed)) << "empty pool key";
    EXPECT_FALSE(Pools::Release(&stranger, "PF_Spark")) << "no PooledRef";
    EXPECT_FALSE(Pools::Release(object, "")) << "empty key";
    EXPECT_FALSE(Pools::Release(object, "PF_Missing")) << "no such pool";
    EXPECT_FALSE(Pools::Release(object, "PF_Other")) << "another pool's key";

    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->Parent(), &parent);
    EXPECT_FALSE(object->GetComponent<halvicorn::PooledRef>()->IsInPool());
    EXPECT_TRUE(journal.empty()) << "no despawn notice";
}

TEST_F(PoolsTest, LastReleasedIsFirstHandedOut) {
    GameObject* a = Pools::Spawn(spark);
    GameObject* b = Pools::Spawn(spark);
    ASSERT_NE(a, b);
    // Released in the order a, b and expected back as b, a: the idle copies work as a stack.
    Pools::Release(a);
    Pools::Release(b);
    EXPECT_EQ(Pools::Spawn(spark), b);
    EXPECT_EQ(Pools::Spawn(spark), a);
}

TEST_F(PoolsTest, ResettableComponentsHearSpawnsAfterActivationAndDespawnsBeforeTheRestore) {
    GameObject* object = Pools::Spawn(spark);
    EXPECT_EQ(journal, (Journal{"spark:spawned:active", "core:spawned:active"}));
    journal.clear();
    // The authored colour here is red, so "green" in the journal proves that the notice came
    // before the restore.
    Probe(*object->FindChild("Core")).color = "green";
    object->FindChild("Core")->SetActive(false);
    Pools::Release(object);
    EXPECT_EQ(journal, (Journal{"spark:despawned:white", "core:despawned:green"}))
        << "inactive parts included, and each sees its state before the restore";
}

TEST_F(PoolsTest, ThrowingSpawnHandlerIsLoggedAndTheObjectIsStillHandedOut) {
    // Matches the label of the probe on the root object, which is called first; the one on the
    // child follows and shows that the loop goes on.
    PoolProbe::throwOnSpawn = "spark";
    engine::LogCapture log;
    GameObject* object = Pools::Spawn(spark);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(log.Count("[Halvicorn.Pooling] OnPoolSpawned failed on PF_Spark: boom"), 1);
    EXPECT_EQ(journal, (Journal{"spark:spawned:active", "core:spawned:active"})) << "the next one is still called";
}

TEST_F(PoolsTest, PrewarmedObjectsServeSpawnsWithoutNewCopies) {
    Pools::Prewarm(spark, 3);
    // Three copies with a probe on the root and one on the core make 3 x 2 = 6 constructions.
    EXPECT_EQ(PoolProbe::created, 6) << "two probes per copy";
    EXPECT_EQ(Holder("PF_Spark")->ChildCount(), 3);
    for (GameObject* idle : Holder("PF_Spark")->Children()) {
        EXPECT_FALSE(idle->ActiveSelf());
        EXPECT_TRUE(idle->GetComponent<halvicorn::PooledRef>()->IsInPool());
    }
    EXPECT_TRUE(journal.empty()) << "no despawn notice for prewarmed objects";

    // The three spawns use up the idle copies. Without a parent they stay under the holder, so its
    // child count does not change either.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Pools::Spawn(spark));
    EXPECT_EQ(PoolProbe::created, 6);
    EXPECT_EQ(Holder("PF_Spark")->ChildCount(), 3);

    // Zero, negative and null requests are accepted and create nothing.
    Pools::Prewarm(spark, 0);
    Pools::Prewarm(spark, -2);
    Pools::Prewarm(nullptr, 2);
    EXPECT_EQ(PoolProbe::created, 6);
}

TEST_F(PoolsTest, SpawnWithoutParentStaysActiveUnderItsHolderInThePersistentRoot) {
    GameObject* object = Pools::Spawn(spark);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(object->Parent(), Holder("PF_Spark"));
    EXPECT_EQ(object->Parent()->Parent()->Name(), "[HalvicornPool_Root]");
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(object->GetComponent<halvicorn::PooledRef>()->PoolKey(), "PF_Spark");

    engine::LogCapture log;
    // A null template gives a null result and one log message, not an exception.
    EXPECT_EQ(Pools::Spawn(nullptr), nullptr);
    EXPECT_EQ(log.Count("[Halvicorn.Pooling] Spawn called with null prefab."), 1);
}

TEST_F(PoolsTest, TemplatesOfOneNameShareAPoolOfCopiesOfTheFirst) {
    // Same name but a different position and no probe, so either one tells which template a copy
    // was made from.
    const auto other =
        std::make_shared<engine::Template>("", engine::TemplateNode{.name = "PF_Spark", .position = {4, 4, 4}});
    // Comes first so that the pool is made from the loaded prefab.
    Pools::Prewarm(spark, 1);
    GameObject* object = Pools::Spawn(other);
    EXPECT_EQ(object->Parent(), Holder("PF_Spark"));
    EXPECT_EQ(object->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 5}));
    EXPECT_TRUE(Pools::Release(object));
    // One spawn takes the copy just released and the other finds no idle one, so a second copy is
    // built. The order in which the two arguments run does not matter.
    EXPECT_NE(Pools::Spawn(other), Pools::Spawn(other)) << "a new copy, also of the first template";
    EXPECT_EQ(Holder("PF_Spark")->ChildCount(), 2);
    for (GameObject* copy : Holder("PF_Spark")->Children()) EXPECT_TRUE(copy->GetComponent<PoolProbe>());
}

TEST_F(PoolsTest, ClearingDestroysIdleObjectsButNotThoseHandedOut) {
    GameObject& parent = GameObject::Create("Field");
    GameObject* outside = Pools::Spawn(spark, &parent);
    GameObject* inside = Pools::Spawn(spark);
    Pools::Prewarm(spark, 2);
    const std::vector<engine::ObjectHandle> idle = {Holder("PF_Spark")->Child(2), Holder("PF_Spark")->Child(3)};
    // Handles are used because the objects may be destroyed: a handle then tests false, where a
    // raw pointer would dangle.
    const engine::ObjectHandle holder = Holder("PF_Spark");
    const engine::ObjectHandle handedOutInside = inside;
    const engine::ObjectHandle handedOutOutside = outside;

    Pools::ClearAll();
    EXPECT_FALSE(Pools::Release(outside)) << "no pool of that key until one is made again";
    // The destroyed objects are checked only after a frame has run.
    Frame();
    EXPECT_FALSE(holder);
    for (const engine::ObjectHandle& gone : idle) EXPECT_FALSE(gone);
    ASSERT_TRUE(handedOutInside && handedOutOutside);
    EXPECT_TRUE(inside->ActiveInHierarchy());
    // A copy in use that lived under the holder is moved up to the root, so it does not go down
    // with the holder.
    EXPECT_EQ(inside->Parent()->Name(), "[HalvicornPool_Root]");
    EXPECT_EQ(outside->Parent(), &parent);

    GameObject* fresh = Pools::Spawn(spark);
    EXPECT_NE(fresh, inside);
    EXPECT_TRUE(Pools::Release(outside)) << "the new pool of the key takes it";
    EXPECT_TRUE(Pools::Release(inside));
    // The new holder has the fresh copy and the two older ones released into it.
    EXPECT_EQ(Holder("PF_Spark")->ChildCount(), 3);

    Pools::Clear(spark);
    Pools::Clear(nullptr);
    Frame();
    EXPECT_EQ(Holder("PF_Spark"), nullptr);
    EXPECT_TRUE(GameObject::Find("[HalvicornPool_Root]")) << "the root stays";
}

TEST_F(PoolsTest, PoolsSurviveSceneLoadsAndResetStaticsForgetsThemWithoutDestroying) {
    // Empty scenes are enough, as only the switch between them matters.
    engine::SceneManager::Register("A", [] {});
    engine::SceneManager::Register("B", [] {});
    engine::SceneManager::LoadScene("A");
    GameObject* object = Pools::Spawn(spark);
    Pools::Release(object);
    engine::SceneManager::LoadScene("B");
    Frame();
    EXPECT_EQ(Pools::Spawn(spark), object);

    Pools::ResetStatics();
    // The object still exists, but no pool of its key is known any more, so the release is
    // refused.
    EXPECT_FALSE(Pools::Release(object));
    Frame();
    EXPECT_TRUE(engine::ObjectHandle(object)) << "nothing destroyed";
    Pools::Spawn(spark);
    int roots = 0;
    // Each comparison adds 0 or 1, which counts the root objects of that name.
    for (const GameObject* root : engine::SceneGraph::Roots()) roots += root->Name() == "[HalvicornPool_Root]";
    EXPECT_EQ(roots, 2) << "a new root beside the forgotten one";
}

}  // namespace
