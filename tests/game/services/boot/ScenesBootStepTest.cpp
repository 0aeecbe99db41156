/*
 * Installs a counting transition handler, lets the boot step put the game's own in its place, then
 * loads one scene and switches to another while frames are run by hand. The counter has to stay at
 * zero, and the switch has to end with one loaded scene that is also the active one.
 */
#include "services/boot/ScenesBootStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/scenes/Scenes.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class CountingHandler final : public halvicorn::ISceneTransitionHandler {
public:
    // Only the two callbacks that come before a load or change are counted; reaching either one is
    // enough to fail the zero check.
    void OnBeforeSceneLoaded(const std::string&, const std::string&) override { ++calls; }
    engine::Routine OnBeforeSceneChange(std::string, std::string) override {
        ++calls;
        co_return;
    }
    engine::Routine OnAfterSceneLoaded(engine::Scene) override { co_return; }
    engine::Routine OnAfterSceneChanged(engine::Scene) override { co_return; }
    bool ShouldUnloadScene(const std::string&) override { return false; }

    int calls = 0;
};

class ScenesBootStepTest : public testing_support::EngineTest {};

TEST_F(ScenesBootStepTest, TheGameHandlerTakesOverAndASwitchEndsWithOnlyTheNewScene) {
    for (const char* name : {"Bootstrap", "Loading", "Main"}) engine::SceneManager::Register(name, [] {});
    auto earlier = std::make_shared<CountingHandler>();
    halvicorn::Scenes::Initialize(earlier);

    ScenesBootStep step;
    EXPECT_TRUE(step.RunAsync().IsCompleted());
    halvicorn::Scenes::Load("Loading");
    Frames(2);
    bool done = false;
    // Holds the result of the latest report, so it stays true only if the last progress given is
    // exactly 1.
    halvicorn::Scenes::SwitchAsync("Main", [&](float progress) { done = progress == 1.0f; });
    Frames(30);

    EXPECT_EQ(earlier->calls, 0);
    EXPECT_TRUE(done);
    std::vector<std::string> loaded;
    for (const engine::Scene& scene : engine::SceneManager::LoadedScenes()) loaded.push_back(scene.Name());
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Main");
}

}  // namespace
}  // namespace quorbit
