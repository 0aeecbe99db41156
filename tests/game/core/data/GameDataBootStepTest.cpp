#include "core/data/GameDataBootStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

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
    EXPECT_NE(std::find(steps.begin(), steps.end(), std::make_pair(15, std::string("quorbit::GameDataBootStep"))),
              steps.end());
}

TEST_F(GameDataBootStepTest, WalksTheBarThroughItsShareInFifteenRisingSteps) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    ProgressRecorder bar;
    halvicorn::Loader::SetUI(&bar);
    halvicorn::Loader::Show(halvicorn::LoadingType::Splash);
    bar.values.clear();

    auto run = halvicorn::Boot::RunAsync({std::make_shared<GameDataBootStep>()});
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(halvicorn::Boot::CompletedSteps(), 1);
    EXPECT_TRUE(log_.Contains("[Halvicorn.Boot] (1/1) GameDataBootStep OK"));
    ASSERT_EQ(bar.values.size(), 15u);
    EXPECT_TRUE(std::is_sorted(bar.values.begin(), bar.values.end()));
    EXPECT_FLOAT_EQ(bar.values.front(), 0.02f + 0.28f / 15);
    EXPECT_FLOAT_EQ(bar.values.back(), 0.30f);
    halvicorn::Loader::SetUI(nullptr);
}

// The step's failure is the runner's to report; the sequence goes on and the bar stays where it was.
TEST_F(GameDataBootStepTest, AMissingTableFailsTheStepWithoutStoppingTheBoot) {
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

}  // namespace
}  // namespace quorbit
