/*
 * Runs the whole declared start-up in one go and checks where it ends: the active scene, the log
 * and the saved player data. The boot reads the real assets and a fake server clock, and goes on
 * after a failed step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/boot/PlayerBootStep.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"
#include "support/FakeServerTime.h"
#include "support/SaveFolderTest.h"

namespace quorbit {
namespace {

class GameBootTest : public testing_support::SaveFolderTest {};

// The whole declared start-up, as the app runs it, with the server time already known.
TEST_F(GameBootTest, RunsEveryStepAndEntersTheLoadingScene) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    auto clock = std::make_shared<testing_support::FakeServerTime>();
    // The boot must copy this time into LastSeenUnix, which is compared below.
    clock->now = 1'780'000'000;
    ServerTime::SetSource(clock);
    // Both scenes are registered with empty builders, so the boot can change scenes without real
    // content.
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Loading", [] {});
    engine::SceneManager::LoadScene("Bootstrap");
    engine::LogCapture log;

    auto run = halvicorn::Boot::RunAsync();
    Frames(3);

    ASSERT_TRUE(run.IsCompleted());
    // The failed overlay step is counted here too, so this shows that the boot got through its
    // list, not that each step succeeded.
    EXPECT_EQ(halvicorn::Boot::CompletedSteps(), halvicorn::Boot::TotalSteps());
    // Until the overlay view exists, the overlay step is the boot's one failure.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[LoadingScreen] Scene-authored UI_LoadingOverlay is missing.",
                  "[Halvicorn.Boot] (1/" + std::to_string(halvicorn::Boot::TotalSteps()) +
                      ") LoadingOverlayBootStep FAILED: Bootstrap scene is missing UI_LoadingOverlay.",
              }));
    EXPECT_TRUE(log.Contains("[CloudSave] Startup handoff deferred until the account server accepts the session."));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Loading");
    EXPECT_EQ(ProcessPlayerData().StarterGranted.Value(), 1);
    EXPECT_EQ(ProcessPlayerData().LastSeenUnix.Value(), 1'780'000'000);
    // The starter grant and the time stamp changed the data; a clean document means that they have
    // been saved by the end of the boot.
    EXPECT_FALSE(ProcessPlayerData().IsDirty());
}

}  // namespace
}  // namespace quorbit
