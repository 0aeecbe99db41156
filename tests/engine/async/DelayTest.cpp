/*
 * Checks when a real-time delay ends and how a cancelled token ends both the delay and the task
 * awaiting it. The tests step frames by hand, so the timings follow from the frame lengths they
 * pass.
 */
#include "engine/async/Delay.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/TaskCanceled.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Delay;
using engine::Task;
using engine::Time;
using DelayTest = testing_support::EngineTest;

TEST_F(DelayTest, RealTimeDelayIgnoresATimeScaleOfZeroAndResumesInTheFrameItEnds) {
    Time::SetTimeScale(0);
    double resumedAt = -1;
    auto wait = [&]() -> Task<void> {
        co_await Delay(0.5);
        resumedAt = Time::RealtimeSinceStartup();
    };
    Task<void> task = wait();
    // 29 frames of 1/60 s make about 0.483 s, just short of the delay. Two more make about 0.517
    // s, which passes 0.5 even if the sum is rounded down.
    Frames(29, 1.0 / 60.0);
    EXPECT_FALSE(task.IsCompleted());
    Frames(2, 1.0 / 60.0);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_GE(resumedAt, 0.5 - 1e-9);
    EXPECT_LT(resumedAt, 0.5 + 1.0 / 60.0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
}

TEST_F(DelayTest, CancellingTheTokenCancelsTheDelayAndItsAwaiter) {
    CancellationTokenSource source;
    bool resumed = false;
    auto wait = [&](CancellationToken token) -> Task<void> {
        co_await Delay(1.0, token);
        resumed = true;
    };
    Task<void> task = wait(source.Token());
    Seconds(0.5);
    source.Cancel();
    // The awaiting task is resumed with the cancellation from the frame loop, so it takes a frame
    // to end.
    Frame();
    ASSERT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), engine::TaskCanceled);
    // Runs past the original end of the delay to show that it no longer resumes the body.
    Seconds(1.0);
    EXPECT_FALSE(resumed);
}

TEST_F(DelayTest, AlreadyCancelledTokenGivesACancelledDelayAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    Task<void> delay = Delay(1.0, source.Token());
    EXPECT_TRUE(delay.IsCanceled());
}

}  // namespace
