/*
 * Exercises the guard that lets a reward claim run only once server time is known, first over a
 * fake clock moved by hand, then over the real clock with a loopback backend. Claims count their
 * runs, which tells a refused claim from one that ran and returned false. With the fake clock, a
 * synchronisation stays pending until FinishSynchronizations, and waiting claims resume in the
 * frame after it.
 */
#include "progression/RewardClaimGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/time/ServerTime.h"
#include "engine/core/Log.h"
#include "online/ServerClockTime.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

// Has to match the guard's warning word for word, because one test compares the whole message.
constexpr const char* Refused = "[RewardClaim] Server time verification failed. Reward was not granted.";

class RewardClaimGuardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServerTime::SetSource(clock_);
    }

    // A claim that records its runs and answers `result`.
    std::function<bool()> Claim(bool result) {
        // The claim captures the fixture, so it must not be run after the test ends.
        return [this, result] {
            ++runs_;
            return result;
        };
    }

    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    int runs_ = 0;
};

TEST_F(RewardClaimGuardTest, WithTrustedTimeTheClaimRunsAtOnceAndGivesItsResult) {
    clock_->now = 1'800'000'000;
    for (const bool result : {true, false}) {
        auto task = RewardClaimGuard::TryExecuteAsync(Claim(result));
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), result);
    }
    EXPECT_EQ(runs_, 2);
    // Time was already known, so no synchronisation was requested.
    EXPECT_TRUE(clock_->synchronizeAttempts.empty());
}

TEST_F(RewardClaimGuardTest, WaitingClaimsRunOnTheMainThreadOnceTheClockSynchronised) {
    auto first = RewardClaimGuard::TryExecuteAsync(Claim(true));
    auto second = RewardClaimGuard::TryExecuteAsync(Claim(false));
    // One entry for each claim: the second does not join the first one's synchronisation.
    EXPECT_EQ(clock_->synchronizeAttempts, (std::vector<int>{2, 2}));
    Frames(3);
    EXPECT_EQ(runs_, 0);

    clock_->FinishSynchronizations(1'800'000'000);
    EXPECT_EQ(runs_, 0);  // the claims resume in the frame, not inside the completion
    Frame();
    EXPECT_EQ(runs_, 2);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.Result());
}

TEST_F(RewardClaimGuardTest, AFailedSynchronisationRefusesWithoutRunningTheClaim) {
    engine::LogCapture log;
    auto task = RewardClaimGuard::TryExecuteAsync(Claim(true));
    // Ends the pending synchronisation without a time; the task still completes, in the next
    // frame.
    clock_->FinishSynchronizations(std::nullopt);
    Frame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(runs_, 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{Refused});

    // Without any clock there is nothing to wait for.
    ServerTime::SetSource(nullptr);
    auto unclocked = RewardClaimGuard::TryExecuteAsync(Claim(true));
    ASSERT_TRUE(unclocked.IsCompleted());
    EXPECT_FALSE(unclocked.Result());
    // One warning from the failed synchronisation and one from the missing clock.
    EXPECT_EQ(log.Count(Refused), 2);
    EXPECT_EQ(runs_, 0);
}

TEST_F(RewardClaimGuardTest, AnEmptyClaimIsRefusedAndAThrowingClaimFaultsTheTask) {
    clock_->now = 1'800'000'000;
    // The clock is set, so this refusal comes from the empty function and not from missing time.
    auto empty = RewardClaimGuard::TryExecuteAsync({});
    ASSERT_TRUE(empty.IsCompleted());
    EXPECT_FALSE(empty.Result());

    auto throwing = RewardClaimGuard::TryExecuteAsync([]() -> bool { throw std::runtime_error("claim broke"); });
    // The exception is kept in the task and comes out of Result(), not out of TryExecuteAsync.
    ASSERT_TRUE(throwing.IsFaulted());
    EXPECT_THROW(throwing.Result(), std::runtime_error);
}

// The same guard over the real server clock and a backend on loopback.
class RewardClaimGuardServerClockTest : public testing_support::TimeBackendTest {
protected:
    void SetUp() override {
        TimeBackendTest::SetUp();
        ServerTime::SetSource(std::make_shared<ServerClockTime>());
    }

    bool Run() {
        auto task = RewardClaimGuard::TryExecuteAsync([this] { return ++runs > 0; });
        // Run returns a value, so gtest's ASSERT macros, which return nothing, cannot be used
        // here.
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    int runs = 0;
};

TEST_F(RewardClaimGuardServerClockTest, TheClaimWaitsForTheBackendsTime) {
    engine::LogCapture log;
    backend.SetFailure("/v1/time", 503);
    EXPECT_FALSE(Run());
    EXPECT_EQ(runs, 0);
    // Each 503 uses up one attempt, and the guard refuses when they are spent.
    EXPECT_EQ(backend.RequestCount("/v1/time"), RewardClaimGuard::SynchronizeAttempts);
    EXPECT_TRUE(log.Contains(Refused));

    backend.ClearScript();
    EXPECT_TRUE(Run());
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quorbit
