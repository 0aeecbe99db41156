/*
 * Runs the game-data boot step through the boot runner and checks what it reports: its order, its
 * progress values and its log lines. The first fixture runs the step by hand on shipped or empty
 * assets, with a recorder standing in for the loading screen. The second starts the Bootstrap
 * scene with a connected backend and checks where the start-up ends. The resource root and the
 * loader's UI are global state, so a test sets them before its run begins.
 */
#include "core/data/GameDataBootStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"
#include "root/App.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

class ProgressRecorder : public halvicorn::ILoaderUI {
public:
    void Show(const std::string&) override {}
    void SetProgress(float p) override { values.push_back(p); }
    void Hide() override {}
    std::vector<float> values;
};

class GameDataBootStepTest : public testing_support::EngineTest {
protected:
    engine::LogCapture log_;
};

TEST_F(GameDataBootStepTest, IsDeclaredToTheGamesBootAtOrderFifteen) {
    const auto steps = halvicorn::Boot::DiscoverSteps();
    // The pair holds the order and the namespace-qualified type name, so renaming or moving the
    // class changes it too.
    EXPECT_NE(std::find(steps.begin(), steps.end(), std::make_pair(15, std::string("quorbit::GameDataBootStep"))),
              steps.end());
}

TEST_F(GameDataBootStepTest, WalksTheBarThroughItsShareInFifteenRisingSteps) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    ProgressRecorder bar;
    halvicorn::Loader::SetUI(&bar);
    halvicorn::Loader::Show(halvicorn::LoadingType::Splash);
    // Drops whatever Show reported, so that the count below covers the step's own values alone.
    bar.values.clear();

    auto run = halvicorn::Boot::RunAsync({std::make_shared<GameDataBootStep>()});
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(halvicorn::Boot::CompletedSteps(), 1);
    EXPECT_TRUE(log_.Contains("[Halvicorn.Boot] (1/1) GameDataBootStep OK"));
    ASSERT_EQ(bar.values.size(), 15u);
    EXPECT_TRUE(std::is_sorted(bar.values.begin(), bar.values.end()));
    // One value per loaded table, spread from 0.02 to 0.30: the first is 0.02 + 0.28 / 15, about
    // 0.039, and the fifteenth 0.02 + 0.28.
    EXPECT_FLOAT_EQ(bar.values.front(), 0.02f + 0.28f / 15);
    EXPECT_FLOAT_EQ(bar.values.back(), 0.30f);
    // The recorder is a local whose address the loader was given, so it is detached before it goes
    // out of scope.
    halvicorn::Loader::SetUI(nullptr);
}

// Outside the declared schedule no stop flag applies: each run fails at the first missing table, with its
// message, and the bar stays where it was.
TEST_F(GameDataBootStepTest, AMissingTableFailsTheStepWithItsMessage) {
    testing_support::AssetFolder assets;
    assets.Use();
    ProgressRecorder bar;
    halvicorn::Loader::SetUI(&bar);
    auto run = halvicorn::Boot::RunAsync({std::make_shared<GameDataBootStep>(), std::make_shared<GameDataBootStep>()});
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(log_.Count("[Halvicorn.Boot] (1/2) GameDataBootStep FAILED: Required game-data table 'Content' is empty."),
              1);
    EXPECT_TRUE(log_.Contains("[Halvicorn.Boot] (2/2) GameDataBootStep FAILED"));
    EXPECT_TRUE(bar.values.empty());
    halvicorn::Loader::SetUI(nullptr);
}

class GameDataBootTest : public testing_support::TimeBackendTest {};

// The shipped game without its design tables: the data step's first failure ends the start-up there, so no
// later step trips over the missing rows and the game never reaches its main scene.
TEST_F(GameDataBootTest, WithoutDesignDataTheBootStopsAtTheDataStep) {
    testing_support::TempFolder assets;
    std::filesystem::copy(QUORBIT_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    // Only the tables go; the scenes and other assets stay, so nothing else is taken away from the
    // start-up.
    std::filesystem::remove_all(assets.Path() / "Data");
    engine::Resources::SetRoot(assets.Path());
    App::ConnectBackend(backend.BaseUrl());
    App::RegisterScenes();
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Bootstrap");

    // False is the wanted result: the limit runs out without Main becoming the active scene.
    EXPECT_FALSE(RunUntil([] { return engine::SceneManager::GetActiveScene().Name() == "Main"; }, 10));

    // An aborted boot still counts as completed.
    EXPECT_TRUE(halvicorn::Boot::IsCompleted());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Bootstrap");
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // The index size() - 2 is unsigned and would wrap around with fewer than two errors.
    ASSERT_GE(errors.size(), 2u);
    // Compared by its ending, because the step's number and the total before it depend on the
    // whole schedule.
    EXPECT_TRUE(errors[errors.size() - 2].ends_with(
        ") GameDataBootStep FAILED: Required game-data table 'Content' is empty."))
        << errors[errors.size() - 2];
    EXPECT_EQ(errors.back(), "[Halvicorn.Boot] Aborting (StopOnFailure).");
    EXPECT_FALSE(log.Contains("Missing required Skin table rows."));
    EXPECT_FALSE(log.Contains("PlayerBootStep"));
}

}  // namespace
}  // namespace quorbit
