/*
 * Drives scene switches, loads and reloads through Scenes, with a handler that records its hooks
 * as text and a component that counts its initialisations. SetUp registers scenes with empty
 * builders and loads Boot, which is why Boot is the first "from" name in the recorded calls.
 * Requests for a real scene need frames to finish, so the tests run some before they check hook
 * order, loaded scenes and the active scene.
 */
#include "framework/scenes/Scenes.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/scenes/SceneBase.h"
#include "support/EngineTest.h"

namespace {

using halvicorn::Scenes;

class RecordingHandler : public halvicorn::ISceneTransitionHandler {
public:
    void OnBeforeSceneLoaded(const std::string& from, const std::string& to) override {
        calls.push_back("loaded? " + from + ">" + to);
    }
    // The names are taken by value because the routine resumes a frame later, when references to
    // the caller's strings could dangle.
    engine::Routine OnBeforeSceneChange(std::string from, std::string to) override {
        calls.push_back("change? " + from + ">" + to);
        // Waiting a frame pushes "change ready" back, so finding it before "loaded" proves that
        // the switch waits for this routine to end.
        co_await engine::WaitFrame{};
        calls.push_back("change ready");
    }
    engine::Routine OnAfterSceneLoaded(engine::Scene scene) override {
        calls.push_back("loaded " + scene.Name());
        // Nothing to wait for, but without a co_ keyword the function would not be a coroutine.
        co_return;
    }
    engine::Routine OnAfterSceneChanged(engine::Scene scene) override {
        calls.push_back("changed " + scene.Name());
        co_return;
    }
    // Lets go of every scene except the one named in keep; while keep is empty, each named scene
    // may be unloaded.
    bool ShouldUnloadScene(const std::string& name) override { return name != keep; }

    std::vector<std::string> calls;
    std::string keep;
};

class Probe : public halvicorn::SceneBase {
public:
    int initialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
};

class ScenesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"Boot", "Loading", "Main", "Extra"})
            engine::SceneManager::Register(name, [] {});
        engine::SceneManager::LoadScene("Boot");
    }

    // Enough frames for a whole switch, including the frame the handler itself waits.
    void RunFrames(int count = 30) { Frames(count); }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const auto& scene : engine::SceneManager::LoadedScenes()) names.push_back(scene.Name());
        return names;
    }

    // Capturing starts when the fixture is built, before SetUp, so an empty log also means that
    // SetUp logged nothing.
    engine::LogCapture log;
};

TEST_F(ScenesTest, SwitchRunsTheHooksInOrderWithRisingProgressEndingAtOne) {
    auto handler = std::make_shared<RecordingHandler>();
    Scenes::Initialize(handler);
    // Persistent, so it must still be found after Boot, where it was created, is unloaded.
    engine::GameObject::Create("Keeper").SetPersistent(true);
    std::vector<float> progress;
    bool reportedAfterActivation = false;
    Scenes::SwitchAsync("Main", [&](float p) {
        progress.push_back(p);
        // Stays true once any report, the final 1.0 included, arrives when Main is already a valid
        // scene.
        reportedAfterActivation |= engine::SceneManager::GetSceneByName("Main").IsValid();
    });
    RunFrames();

    // No "loaded?" entry: a switch asks through OnBeforeSceneChange, not through
    // OnBeforeSceneLoaded.
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"change? Boot>Main", "change ready", "loaded Main",
                                                        "changed Main"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(reportedAfterActivation);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Main");
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Main"});
    EXPECT_NE(engine::GameObject::Find("Keeper"), nullptr);
}

TEST_F(ScenesTest, AHandlerCanKeepAPreviousSceneLoaded) {
    auto handler = std::make_shared<RecordingHandler>();
    handler->keep = "Boot";
    Scenes::Initialize(handler);
    Scenes::SwitchAsync("Main");
    RunFrames();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Main"}));
}

TEST_F(ScenesTest, AHandlerInstalledDuringASwitchTakesOverItsLaterHooks) {
    auto first = std::make_shared<RecordingHandler>();
    auto second = std::make_shared<RecordingHandler>();
    second->keep = "Boot";
    Scenes::Initialize(first);
    Scenes::SwitchAsync("Main");
    // The first handler's change routine is already running and finishes there, "change ready"
    // included. Everything asked later goes to the second handler, also whether to unload Boot,
    // which it keeps.
    Scenes::SetHandler(second);
    RunFrames();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"change? Boot>Main", "change ready"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"loaded Main", "changed Main"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Main"}));
}

TEST_F(ScenesTest, BadNamesAreLoggedOrIgnored) {
    // SwitchAsync ignores an empty name silently, whereas Load and LoadAsync below log an error
    // for it.
    Scenes::SwitchAsync("");
    RunFrames(3);
    EXPECT_TRUE(log.Messages().empty());

    Scenes::Load("");
    Scenes::LoadAsync("");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Halvicorn.Scenes] Load: scene name is null or empty.",
                                                        "[Halvicorn.Scenes] CoLoadAsync: scene name is null or empty."}));
}

TEST_F(ScenesTest, SingleLoadAndReloadTellTheHandler) {
    auto handler = std::make_shared<RecordingHandler>();
    Scenes::Initialize(handler);
    Scenes::Load("Loading");
    // Lets the load finish, so that the reload starts from Loading and reports it as both "from"
    // and "to".
    Frame();
    Scenes::Reload();
    Frame();
    // A single load calls only the plain OnBeforeSceneLoaded; none of the routine hooks run.
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"loaded? Boot>Loading", "loaded? Loading>Loading"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Loading");
}

TEST_F(ScenesTest, SceneBaseInitialisesOnceItsSceneIsActive) {
    engine::SceneManager::Register("Side", [] { engine::GameObject::Create("Root").AddComponent<Probe>(); });
    Scenes::LoadAsync("Side");
    RunFrames();
    // An additive load makes its scene active.
    Probe* probe = engine::GameObject::Find("Root")->GetComponent<Probe>();
    EXPECT_EQ(probe->initialized, 1);
    EXPECT_EQ(Scenes::Current(), probe);

    // Boot is still loaded beside Side and becomes active again. The next load goes straight to
    // SceneManager, so nothing makes the second Side active.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Boot"));
    auto operation = engine::SceneManager::LoadSceneAsync("Side");
    RunFrames();
    // The second copy never became active, so it never initialised.
    EXPECT_EQ(Scenes::Current(), probe);
}

}  // namespace
