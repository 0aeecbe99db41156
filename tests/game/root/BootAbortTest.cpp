/*
 * Runs a small schedule of its own, built from a local registry, to show what a failing step with
 * StopOnFailure does to the boot. The failing step has the lowest order, so the player and first
 * scene steps behind it must leave no trace in the log, the active scene or the save folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/boot/EnterFirstSceneBootStep.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "framework/boot/BootRunner.h"
#include "framework/boot/BootSchedule.h"
#include "root/boot/PlayerBootStep.h"
#include "support/SaveFolderTest.h"

namespace quorbit {
namespace {

class FailingIdentityStep : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override {
        throw std::runtime_error("Device-local leaderboard identity could not be applied: damaged file");
        // Never reached, but it makes the function a coroutine: the exception goes into the task
        // instead of straight out of the RunAsync call.
        co_return;
    }
};

class BootAbortTest : public testing_support::SaveFolderTest {};

TEST_F(BootAbortTest, AStopOnFailureStepEndsTheBootBeforeThePlayerAndTheLoadingScene) {
    engine::SceneManager::Register("Bootstrap", [] {});
    engine::SceneManager::Register("Loading", [] {});
    engine::SceneManager::LoadScene("Bootstrap");
    halvicorn::BootStepRegistry registry;
    registry.Declare<FailingIdentityStep>({.Order = 31, .StopOnFailure = true});
    registry.Declare<PlayerBootStep>({.Order = 40});
    registry.Declare<EnterFirstSceneBootStep>({.Order = 1000});
    int allCompleted = 0;
    halvicorn::Boot::OnAllCompleted().Add([&] { ++allCompleted; });
    engine::LogCapture log;

    auto run = halvicorn::BootRunner::RunSchedule(halvicorn::BuildSchedule(halvicorn::DiscoverDefinitions(registry)));
    Frames(3);

    ASSERT_TRUE(run.IsCompleted());
    EXPECT_TRUE(log.Contains(
        "FailingIdentityStep FAILED: Device-local leaderboard identity could not be applied: damaged file"));
    EXPECT_EQ(log.Count("[Halvicorn.Boot] Aborting (StopOnFailure)."), 1);
    EXPECT_FALSE(log.Contains("PlayerBootStep"));
    EXPECT_EQ(halvicorn::Boot::CompletedSteps(), 0);
    // An aborted boot still counts as completed and notifies its listeners once, although no step
    // was counted as done.
    EXPECT_TRUE(halvicorn::Boot::IsCompleted());
    EXPECT_EQ(allCompleted, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Bootstrap");
    EXPECT_FALSE(std::filesystem::exists(SavePath("PlayerData")));
}

}  // namespace
}  // namespace quorbit
