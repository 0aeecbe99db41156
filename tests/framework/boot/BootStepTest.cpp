/*
 * Drives a boot step's polling wait with simulated frames. A test starts a wait, Finish runs
 * frames until the task completes, and the counters and captured log are read after that.
 */
#include "framework/boot/BootStep.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/EngineTest.h"

namespace bootfixture {

class Waiter : public halvicorn::BootStep {
public:
    engine::Task<void> RunAsync() override { co_return; }
    using BootStep::WaitUntilAsync;
};

}  // namespace bootfixture

namespace {

class BootStepTest : public testing_support::EngineTest {
protected:
    // Runs the wait to its end and returns its answer.
    bool Finish(engine::Task<bool>& wait) {
        // The cap turns a wait that never ends into a failed expectation instead of a hang.
        for (int i = 0; i < 100000 && !wait.IsCompleted(); ++i) Frame(0.05);
        EXPECT_TRUE(wait.IsCompleted());
        return wait.Result();
    }

    bootfixture::Waiter step;
    engine::LogCapture log;
};

TEST_F(BootStepTest, DefaultNameIsTheShortClassName) { EXPECT_EQ(step.Name(), "Waiter"); }

TEST_F(BootStepTest, AnAttemptTimesOutOnTheEightyFirstPoll) {
    int polls = 0;
    // The first poll comes before any frame and 4.0 s is 80 frames of 0.05, so the loop polls 1 +
    // 80 = 81 times.
    auto wait = step.WaitUntilAsync([&] { return ++polls, false; }, 4.0f, 0);
    EXPECT_FALSE(Finish(wait));
    // 81 polls in the loop, one after the attempt.
    EXPECT_EQ(polls, 82);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"[Halvicorn.Boot] Waiter: attempt 1/1 timed out after 4.0s."});
}

TEST_F(BootStepTest, RetriesCallOnRetryOnlyBetweenAttempts) {
    int retries = 0;
    // The 2 counts retries on top of the first attempt, so three attempts leave two gaps for the
    // callback.
    auto wait = step.WaitUntilAsync([] { return false; }, 0.5f, 2, [&] { ++retries; });
    EXPECT_FALSE(Finish(wait));
    EXPECT_EQ(retries, 2);
    EXPECT_TRUE(log.Contains("attempt 3/3 timed out after 0.5s."));
}

TEST_F(BootStepTest, ConditionAlreadyTrueOrComingTrueOrMissing) {
    auto ready = step.WaitUntilAsync([] { return true; });
    EXPECT_TRUE(ready.IsCompleted());
    EXPECT_TRUE(ready.Result());

    int polls = 0;
    auto later = step.WaitUntilAsync([&] { return ++polls > 3; });
    EXPECT_TRUE(Finish(later));
    EXPECT_TRUE(log.Messages().empty());

    auto none = step.WaitUntilAsync({});
    EXPECT_FALSE(none.Result());
}

TEST_F(BootStepTest, AThrowingConditionFaultsTheWait) {
    // The condition is polled inside this call, yet its exception is kept in the task rather than
    // thrown here.
    auto wait = step.WaitUntilAsync([]() -> bool { throw std::runtime_error("sensor"); });
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.IsFaulted());
}

}  // namespace
