/*
 * Checks that an attached boot run drives the loader's bar from 0.02 to 0.30 and that the
 * attachment ends with that run. The step classes do no work and do not suspend, so a run finishes
 * inside the RunAsync call and the test reads its samples without pumping frames. The progress has
 * to be attached before the run it is to follow.
 */
#include "core/loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/boot/Boot.h"
#include "framework/boot/BootStep.h"
#include "framework/loading/Loader.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class Succeeds : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override { co_return; }
};

class Fails : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override {
        throw std::runtime_error("broken");
        // Unreachable, but it makes the function a coroutine, so the exception goes through the
        // task; without it the call itself would throw.
        co_return;
    }
};

class LoadingScreenBootProgressTest : public testing_support::EngineTest {};

TEST_F(LoadingScreenBootProgressTest, TheBarFollowsTheBootUpToItsEndAndThenLetsGo) {
    LoadingScreen::AttachBootProgress();
    LoadingScreen::AttachBootProgress();
    std::vector<float> seen;
    halvicorn::Boot::OnStepCompleted().Add(
        [&](halvicorn::IBootStep&) { seen.push_back(halvicorn::Loader::Progress()); });
    halvicorn::Boot::OnStepFailed().Add(
        [&](halvicorn::IBootStep&, std::exception_ptr) { seen.push_back(halvicorn::Loader::Progress()); });

    auto run = halvicorn::Boot::RunAsync({std::make_shared<Succeeds>(), std::make_shared<Fails>(),
                                          std::make_shared<Succeeds>(), std::make_shared<Succeeds>()});
    ASSERT_TRUE(run.IsCompleted());

    EXPECT_TRUE(halvicorn::Loader::IsShowing());
    EXPECT_EQ(halvicorn::Loader::CurrentTypeKey(), "Splash");
    ASSERT_EQ(seen.size(), 4u);
    // One of four steps done gives 0.02 + 0.28 * 0.25 = 0.09.
    EXPECT_FLOAT_EQ(seen[0], 0.02f + 0.28f * 0.25f);
    // A failure is raised before the runner counts it; the next step's start moves the bar on.
    EXPECT_FLOAT_EQ(seen[1], seen[0]);
    // The failed step counts as done here: three of four give 0.02 + 0.21 = 0.23.
    EXPECT_FLOAT_EQ(seen[2], 0.02f + 0.28f * 0.75f);
    EXPECT_FLOAT_EQ(seen[3], 0.30f);
    EXPECT_FLOAT_EQ(halvicorn::Loader::Progress(), 0.30f);

    // Detached at the end: a later run no longer moves the bar, and attaching again works.
    halvicorn::Loader::SetProgress(0.1f);
    auto again = halvicorn::Boot::RunAsync({std::make_shared<Succeeds>()});
    EXPECT_FLOAT_EQ(halvicorn::Loader::Progress(), 0.1f);
    LoadingScreen::AttachBootProgress();
    auto third = halvicorn::Boot::RunAsync({std::make_shared<Succeeds>()});
    EXPECT_FLOAT_EQ(halvicorn::Loader::Progress(), 0.30f);
}

}  // namespace
}  // namespace quorbit
