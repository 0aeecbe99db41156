/*
 * Loads, unloads and switches scenes and checks the exact order in which things happen. Lifecycle
 * recorders and the three scene events append to the same journal, so a single list shows how
 * component callbacks and scene events interleave. Take() empties the journal, and tests call it
 * after their setup so that only the step under test remains. Work that is deferred, such as
 * asynchronous loads and unloads, Start, Update and the destroy queue, moves on only when a test
 * calls Frame() or Frames().
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::ObjectHandle;
using engine::Scene;
using engine::SceneManager;
using testing_support::Journal;
using testing_support::LifecycleRecorder;

// Scenes "A", "B" and "C", each building one root "<name>1" whose recorder writes to the journal,
// and every scene event as a journal line.
class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The order of registration sets the build index: A is 0, B is 1 and C is 2.
        for (const char* name : {"A", "B", "C"}) {
            // The label is copied into the builder, which runs later, when the scene is loaded.
            SceneManager::Register(name, [this, label = std::string(name)] {
                GameObject::Create(label + "1").AddComponent<LifecycleRecorder>(journal, label + "1");
            });
        }
        SceneManager::SceneLoaded().Add([this](Scene scene, LoadSceneMode mode) {
            journal.push_back("loaded " + scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::SceneUnloaded().Add([this](Scene scene) { journal.push_back("unloaded " + scene.Name()); });
        SceneManager::ActiveSceneChanged().Add(
            [this](Scene previous, Scene next) { journal.push_back("active " + previous.Name() + ">" + next.Name()); });
    }

    // What was recorded since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    // Names come in load order, so A followed by an additive C gives A, C.
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (const Scene& scene : SceneManager::LoadedScenes()) names.push_back(scene.Name());
        return names;
    }

    Journal journal;
};

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneAndKeepsPersistentRoots) {
    SceneManager::LoadScene("A");
    GameObject* a1 = GameObject::Find("A1");
    GameObject& keeper = GameObject::Create("Keeper");
    // Moves the root out of scene A into the persistent scene, and a child created under it
    // afterwards belongs there too.
    keeper.SetPersistent(true);
    GameObject& keeperChild = GameObject::Create("KeeperChild", &keeper);
    // The raw pointer is valid only until the object is freed; this handle can be checked after
    // that.
    engine::ObjectHandle a1Handle = a1;
    EXPECT_EQ(a1->GetScene().Name(), "A");
    EXPECT_EQ(keeperChild.GetScene(), SceneManager::DontDestroyOnLoadScene());
    // Lets A1 have its Start now, so the journal of the next frame shows only Update for it.
    Frame();
    Take();

    ASSERT_TRUE(SceneManager::LoadScene("B"));
    // The old scene is reported unloaded before the new one is built. B becomes active only after
    // its root has woken, and the loaded event comes last.
    EXPECT_EQ(Take(), (Journal{"unloaded A", "B1:Awake", "B1:OnEnable", "active A>B", "loaded B single"}));
    EXPECT_TRUE(a1->IsBeingDestroyed()) << "through the destroy queue";
    Frame();
    // A1 was only queued for destruction, so it still updates beside B1 and gets OnDisable and
    // OnDestroy at the end of the frame.
    EXPECT_EQ(Take(), (Journal{"B1:Start", "A1:Update", "B1:Update", "A1:LateUpdate", "B1:LateUpdate", "A1:OnDisable",
                               "A1:OnDestroy"}))
        << "replaced objects finish their frame";
    EXPECT_FALSE(a1Handle);
    EXPECT_EQ(keeperChild.Parent(), &keeper);
    EXPECT_FALSE(keeper.IsBeingDestroyed());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
}

TEST_F(SceneManagerTest, SingleLoadAlsoTakesRootsMadeBeforeAnySceneAndUnloadsAdditiveScenes) {
    // Created before any scene is loaded, so it belongs to none, and yet it must be gone by the
    // end of the test.
    engine::ObjectHandle early = &GameObject::Create("Early");
    EXPECT_FALSE(early->GetScene().IsValid());
    SceneManager::LoadScene("A");
    auto additive = SceneManager::LoadSceneAsync("C");
    // Three frames bring the progress to nine tenths and one more activates the scene, so four
    // finish the load.
    Frames(4);
    ASSERT_TRUE(additive->IsDone());
    Take();

    // Build index 1 is B.
    SceneManager::LoadScene(1);
    Frame();
    EXPECT_FALSE(early);
    // Both loaded scenes are unloaded in load order, but the active scene changes only once, from
    // A to B, since C was never active.
    EXPECT_EQ(Take(), (Journal{"unloaded A", "unloaded C", "B1:Awake", "B1:OnEnable", "active A>B", "loaded B single",
                               "B1:Start", "A1:Update", "C1:Update", "B1:Update", "A1:LateUpdate", "C1:LateUpdate",
                               "B1:LateUpdate", "A1:OnDisable", "A1:OnDestroy", "C1:OnDisable", "C1:OnDestroy"}));
}

TEST_F(SceneManagerTest, AdditiveLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::LoadScene("A");
    const Scene a = SceneManager::GetActiveScene();
    Take();
    const auto operation = SceneManager::LoadSceneAsync("C");
    ASSERT_TRUE(operation);
    // Set before the first frame, so the load cannot activate before the hold is in place.
    operation->SetAllowSceneActivation(false);
    // One sample before any frame and one after each of six: 0, 0.3, 0.6, then 0.9 four times
    // while activation is held.
    std::vector<float> progress{operation->Progress()};
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(operation->Progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(GameObject::Find("C1"), nullptr) << "nothing is built before activation";
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
    Take();

    // A single frame is now enough to build and finish the scene, and C1 gets its Start and first
    // Update in that same frame.
    operation->SetAllowSceneActivation(true);
    Frame();
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Take(), (Journal{"C1:Awake", "C1:OnEnable", "loaded C additive", "C1:Start", "A1:Update", "C1:Update",
                               "A1:LateUpdate", "C1:LateUpdate"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), a) << "an additive load leaves the active scene";
    EXPECT_EQ(GameObject::Find("C1")->GetScene().Name(), "C") << "roots built by a scene join it";
}

TEST_F(SceneManagerTest, ActiveSceneTakesNewRootsAndRefusesScenesThatAreNotLoaded) {
    SceneManager::LoadScene("A");
    SceneManager::LoadSceneAsync("C");
    Frames(4);
    const Scene c = SceneManager::GetSceneByName("C");
    ASSERT_TRUE(c.IsLoaded());
    Take();

    // Changes only where new roots go; the journal shows one event and no callbacks.
    EXPECT_TRUE(SceneManager::SetActiveScene(c));
    EXPECT_EQ(Take(), (Journal{"active A>C"}));
    GameObject& made = GameObject::Create("Made");
    EXPECT_EQ(made.GetScene(), c);
    // C is active, but a child takes the scene of its parent, here A, and keeps it when it becomes
    // a root.
    GameObject& child = GameObject::Create("Child", GameObject::Find("A1"));
    child.SetParent(nullptr);
    EXPECT_EQ(child.GetScene().Name(), "A") << "a child moved to the root keeps its scene";
    GameObject& keeper = GameObject::Create("Keeper");
    keeper.SetPersistent(true);
    GameObject& kept = GameObject::Create("Kept", &keeper);
    EXPECT_EQ(kept.GetScene(), SceneManager::DontDestroyOnLoadScene());
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.GetScene(), c) << "out of a persistent tree into the active scene";
    // Roots are listed in the order they joined. Keeper was created here too but has moved to the
    // persistent scene, so it is missing.
    EXPECT_EQ(c.RootObjects(), (std::vector<GameObject*>{GameObject::Find("C1"), &made, &kept}));

    // The persistent scene and an empty handle cannot become active. B is registered but not
    // loaded, so looking it up by name gives an invalid handle.
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::DontDestroyOnLoadScene()));
    EXPECT_FALSE(SceneManager::SetActiveScene(Scene()));
    EXPECT_FALSE(SceneManager::GetSceneByName("B").IsValid());
    // Refused requests must not raise an event.
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneManagerTest, UnloadFreesTheObjectsBeforeReportingAndHandsOverTheActiveScene) {
    SceneManager::LoadScene("A");
    SceneManager::LoadSceneAsync("C");
    Frames(4);
    const Scene c = SceneManager::GetSceneByName("C");
    SceneManager::SetActiveScene(c);
    Take();

    // The scene leaves the loaded list and A becomes active within this call, while the objects of
    // C wait for the coming frames.
    const auto operation = SceneManager::UnloadSceneAsync("C");
    ASSERT_TRUE(operation);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Take(), (Journal{"active C>A"}));
    EXPECT_TRUE(c.IsValid()) << "until the unload completes";
    // The operation takes two frames: it is still open after the first and done after the second.
    Frame();
    EXPECT_FALSE(operation->IsDone());
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(c.Name(), "C") << "a handle stays readable";
    // Kept in a local because Take() empties the journal and both iterators below must point into
    // the same list.
    const Journal events = Take();
    const auto destroyed = std::find(events.begin(), events.end(), "C1:OnDestroy");
    const auto unloaded = std::find(events.begin(), events.end(), "unloaded C");
    ASSERT_NE(destroyed, events.end());
    EXPECT_LT(destroyed, unloaded);
}

TEST_F(SceneManagerTest, RequestsForUnknownOrUnloadableScenesAreLoggedAndRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("[Engine] Scene 'Nowhere' is not registered."));
    // Three scenes are registered, so valid build indices run from 0 to 2.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_TRUE(log.Contains("[Engine] No scene is registered at build index 7."));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // The fixture has registered this name already; the first registration stays in force.
    EXPECT_FALSE(SceneManager::Register("A", [] {}));
    EXPECT_TRUE(log.Contains("[Engine] Scene 'A' is already registered."));

    SceneManager::LoadScene("A");
    // At least one scene has to stay loaded, so the only one cannot be unloaded. B is refused for
    // another reason: it is registered but not loaded.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("A"), nullptr);
    EXPECT_TRUE(log.Contains("[Engine] UnloadSceneAsync: 'A' is the last loaded scene."));
    EXPECT_EQ(SceneManager::UnloadSceneAsync("B"), nullptr);
    EXPECT_TRUE(log.Contains("[Engine] UnloadSceneAsync: 'B' is not a loaded scene."));
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::DontDestroyOnLoadScene()), nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
}

TEST_F(SceneManagerTest, FailingBuildsAndLoadsFromInsideALoadAreContained) {
    // Asks for another scene while it is being built itself. Only the inner request is refused;
    // the outer load succeeds.
    SceneManager::Register("Nested", [] { SceneManager::LoadScene("A"); });
    // Throws after making one object, so the test can see what becomes of a half-built scene.
    SceneManager::Register("Faulty", [] {
        GameObject::Create("Half");
        throw std::runtime_error("boom");
    });
    engine::LogCapture log;
    EXPECT_TRUE(SceneManager::LoadScene("Nested"));
    EXPECT_TRUE(log.Contains("[Engine] LoadScene: 'A' requested while 'Nested' is being built."));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Nested"}));

    ObjectHandle madeOnUnload;
    // Added after Nested is loaded, so it fires when loading Faulty unloads Nested. At that moment
    // Faulty is not yet active, but the new object must still end up in it.
    SceneManager::SceneUnloaded().Add([&](Scene) { madeOnUnload = &GameObject::Create("MadeOnUnload"); });
    // A builder that throws is logged and the load still counts as done, with the scene active.
    EXPECT_TRUE(SceneManager::LoadScene("Faulty"));
    EXPECT_TRUE(log.Contains("[Engine] Scene 'Faulty' failed to build: boom"));
    const Scene faulty = SceneManager::GetActiveScene();
    EXPECT_EQ(faulty.Name(), "Faulty");
    EXPECT_EQ(GameObject::Find("Half")->GetScene(), faulty) << "what it built stays";
    EXPECT_EQ(madeOnUnload->GetScene(), faulty) << "made during the load, so part of the new scene";
}

TEST_F(SceneManagerTest, TemplateSceneInstantiatesItsRootAndAMissingTemplateLeavesItEmpty) {
    engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
    // Paths are relative to the resource root set above, and the template is instantiated when the
    // scene loads.
    SceneManager::RegisterTemplate("Arena", "Scenes/Arena");
    SceneManager::RegisterTemplate("Void", "Scenes/Void");
    SceneManager::LoadScene("Arena");
    const std::vector<GameObject*> roots = SceneManager::GetActiveScene().RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "Arena");
    EXPECT_NE(roots[0]->FindChild("Spawn"), nullptr);

    engine::LogCapture log;
    // The missing template is reported at load time, and the scene still becomes active, without
    // roots.
    SceneManager::LoadScene("Void");
    EXPECT_TRUE(log.Contains("[Engine] Scene template 'Scenes/Void' not found."));
    EXPECT_TRUE(SceneManager::GetActiveScene().RootObjects().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Void");
}

}  // namespace
