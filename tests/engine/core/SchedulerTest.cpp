/*
 * Steps frames of chosen lengths and checks when, and in what order, timers on the scaled and the
 * real clock make their calls. The callbacks also cancel timers and reset the scheduler while it
 * is running them.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::Scheduler;
using engine::TimeKind;
using SchedulerTest = testing_support::EngineTest;

TEST_F(SchedulerTest, ScaledTimerWaitsWhileTimeScaleIsZeroButRealTimerDoesNot) {
    int scaled = 0, real = 0;
    Scheduler::After(0.5, TimeKind::Scaled, [&] { ++scaled; });
    Scheduler::After(0.5, TimeKind::Real, [&] { ++real; });
    engine::Time::SetTimeScale(0);
    Seconds(1.0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    engine::Time::SetTimeScale(1);
    // The second spent at scale zero counted for nothing, so the scaled timer still needs its full
    // half second.
    Seconds(0.5);
    EXPECT_EQ(scaled, 1);
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsPhaseAndStopsWhenCancelledFromItsCall) {
    std::vector<double> at;
    engine::TimerHandle handle;
    handle = Scheduler::Every(0.25, TimeKind::Real, [&] {
        at.push_back(engine::Time::RealtimeSinceStartup());
        if (at.size() == 3) Scheduler::Cancel(handle);
    });
    // These frames span 2.5 seconds, room for ten calls, so stopping at three is the cancel's
    // doing. Four frames make one period, and 0.0625 is exact in binary, so summing the steps adds
    // no drift.
    Frames(40, 0.0625);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.25, 1e-9);
    EXPECT_NEAR(at[1], 0.50, 1e-9);
    EXPECT_NEAR(at[2], 0.75, 1e-9);
    EXPECT_FALSE(Scheduler::IsScheduled(handle));
}

TEST_F(SchedulerTest, DueCallsRunInDueOrderAndACancelledOneNeverRuns) {
    std::vector<int> order;
    engine::TimerHandle second;
    Scheduler::After(0.3, TimeKind::Real, [&] { order.push_back(3); });
    Scheduler::After(0.1, TimeKind::Real, [&] {
        order.push_back(1);
        Scheduler::Cancel(second);
    });
    second = Scheduler::After(0.2, TimeKind::Real, [&] { order.push_back(2); });
    // One long frame makes all three due together. They were added as 3, 1, 2 but run by due time,
    // and the first cancels the second when that is already due.
    Frame(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(SchedulerTest, ATimerScheduledAfterAResetFromARepeatingCallKeepsItsOwnCall) {
    int first = 0, next = 0;
    Scheduler::Every(0.25, TimeKind::Real, [&] {
        ++first;
        Scheduler::ResetStatics();  // the next timer takes the same id
        Scheduler::Every(0.25, TimeKind::Real, [&] { ++next; });
    });
    // The frames cover 0.75 seconds: the outer timer fires at 0.25 and is dropped by its own
    // reset, then the inner one fires at 0.5 and 0.75.
    Frames(12, 0.0625);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(next, 2);
}

}  // namespace
