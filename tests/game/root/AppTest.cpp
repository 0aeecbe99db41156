/*
 * Boots the whole game without a backend address, using the real assets and a save folder set up
 * by the fixture, and checks that it reaches the main scene with its services running. The asset
 * root has to be set before the app starts.
 */
#include "root/App.h"

#include <gtest/gtest.h>

#include "core/rewards/Rewards.h"
#include "core/ui/UIUnlockGate.h"
#include "engine/core/FrameLoop.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "online/PublisherBackend.h"
#include "progression/DailyResetMonitor.h"
#include "support/SaveFolderTest.h"
#include "ui/panels/UI_Panel_Research.h"

namespace quorbit {
namespace {

class AppTest : public testing_support::SaveFolderTest {};

// What `quorbit play` does without --backend: a local stand-in in the data folder, and the whole boot.
TEST_F(AppTest, WithoutAnAddressTheGameTalksToALocalBackendAndBootsIntoTheMainScene) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    App app;
    ASSERT_TRUE(app.Start(""));
    // A search from position 0 matches only at the start, so this checks the loopback prefix and
    // leaves the port open.
    EXPECT_EQ(PublisherBackend::BaseUrl().rfind("http://127.0.0.1:", 0), 0u) << PublisherBackend::BaseUrl();
    EXPECT_NE(Rewards::Progression(), nullptr);

    engine::FrameLoop().RunUntil([] { return engine::SceneManager::GetActiveScene().Name() == "Main"; }, 30);
    // The result of the wait isn't used, so the scene is checked again here.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Main");
    EXPECT_TRUE(halvicorn::Boot::IsCompleted());
    EXPECT_EQ(halvicorn::Boot::CompletedSteps(), halvicorn::Boot::TotalSteps());
    EXPECT_NE(DailyResetMonitor::Instance(), nullptr);
    EXPECT_FALSE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Research))) << "the unlock rules wait for the login popups";
}

}  // namespace
}  // namespace quorbit
