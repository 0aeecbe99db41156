#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"
#include "framework/save/Save.h"
#include "online/ServerClockTime.h"
#include "root/App.h"
#include "root/boot/PlayerBootStep.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

class GameBootTest : public testing_support::TimeBackendTest {};

// The whole declared start-up, as the app runs it, against the local backend for the server time.
TEST_F(GameBootTest, RunsEveryStepAndEntersTheLoadingScene) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    ServerTime::SetSource(std::make_shared<ServerClockTime>());
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Loading", [] {});
    engine::SceneManager::LoadScene("Bootstrap");
    engine::LogCapture log;

    auto run = halvicorn::Boot::RunAsync();
    RunUntil([&] { return run.IsCompleted(); });
    Frames(2);

    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(halvicorn::Boot::CompletedSteps(), halvicorn::Boot::TotalSteps());
    // The first scene built here holds no overlay, so the overlay step is the boot's one failure.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[LoadingScreen] Scene-authored UI_LoadingOverlay is missing.",
                  "[Halvicorn.Boot] (1/" + std::to_string(halvicorn::Boot::TotalSteps()) +
                      ") LoadingOverlayBootStep FAILED: Bootstrap scene is missing UI_LoadingOverlay.",
              }));
    EXPECT_TRUE(log.Contains("[CloudSave] Startup handoff deferred until the account server accepts the session."));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Loading");
    EXPECT_EQ(ProcessPlayerData().StarterGranted.Value(), 1);
    EXPECT_NEAR(static_cast<double>(ProcessPlayerData().LastSeenUnix.Value()), static_cast<double>(ServerNow), 5);
    EXPECT_FALSE(ProcessPlayerData().IsDirty());
}

// The boot's steps change the fresh document many times over; one write holds them all.
TEST_F(GameBootTest, AFreshBootWritesThePlayerDocumentOnceWithEveryChange) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    ServerTime::SetSource(std::make_shared<ServerClockTime>());
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Loading", [] {});
    engine::SceneManager::LoadScene("Bootstrap");
    int writes = 0;
    ProcessPlayerData().OnSaved().Add([&] { ++writes; });

    auto run = halvicorn::Boot::RunAsync();
    RunUntil([&] { return run.IsCompleted(); });

    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ProcessPlayerData().StarterGranted.Value(), 1);
    std::ifstream file(halvicorn::Save::IO().DocumentPath("PlayerData"), std::ios::binary);
    ASSERT_TRUE(file);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(halvicorn::SaveData::ParseDocument(text), ProcessPlayerData().ToJson());
    EXPECT_FALSE(ProcessPlayerData().IsDirty());
}

}  // namespace
}  // namespace quorbit

namespace quorbit {
namespace {

// The shipped scenes: the entry view boots, the loading scene switches to the main one, and the bar
// never goes down on the way.
TEST_F(GameBootTest, TheShippedScenesBootIntoTheMainSceneWithARisingBar) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    App::ConnectBackend(backend.BaseUrl());
    App::RegisterScenes();
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Bootstrap");

    std::vector<float> bar;
    RunUntil([&] {
        if (halvicorn::Loader::IsShowing()) bar.push_back(halvicorn::Loader::Progress());
        return engine::SceneManager::GetActiveScene().Name() == "Main";
    }, 30);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Main");
    EXPECT_TRUE(halvicorn::Boot::IsCompleted());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error).front();
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
}

}  // namespace
}  // namespace quorbit
