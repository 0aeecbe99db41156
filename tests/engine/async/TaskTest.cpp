/*
 * Covers the life of a task: it starts at the call, suspends on an incomplete input and is resumed
 * by a later tick on the main thread. Completion sources stand for the work being awaited, so a
 * test decides when and from which thread it ends. Values, faults and cancellations travel
 * outwards through the awaiting tasks. Destroying the outer task frees the coroutines nested in
 * it.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/TaskCanceled.h"
#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"
#include "support/LifetimeProbe.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;
using testing_support::LifetimeProbe;
using TaskTest = testing_support::EngineTest;
using Trace = std::vector<std::string>;

Task<int> AddOne(Task<int> input, Trace& trace) {
    trace.push_back("before");
    const int value = co_await std::move(input);
    trace.push_back("after");
    co_return value + 1;
}

Task<int> Forward(Task<int> input) { co_return co_await std::move(input); }

TEST_F(TaskTest, StartsEagerlyAndResumesOnlyInTheNextTick) {
    Trace trace;
    TaskCompletionSource<int> source;
    Task<int> task = AddOne(source.GetTask(), trace);
    EXPECT_EQ(trace, Trace{"before"});
    EXPECT_FALSE(task.IsCompleted());

    // Setting the result only queues the continuation. Running it here would execute the awaiter's
    // code in the middle of the caller's, so "after" has to wait for the tick.
    source.SetResult(41);
    EXPECT_EQ(trace, Trace{"before"});
    Frame();
    EXPECT_EQ(trace, (Trace{"before", "after"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, AwaitingACompletedTaskGoesOnWithoutWaitingForAFrame) {
    Trace trace;
    TaskCompletionSource<int> source;
    source.SetResult(1);
    // The input is complete, so the await does not suspend and 1 + 1 is ready when the call
    // returns.
    Task<int> task = AddOne(source.GetTask(), trace);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 2);
}

TEST_F(TaskTest, ContinuationOfATaskCompletedOnAnotherThreadRunsInTheNextTickOnTheMainThread) {
    TaskCompletionSource<int> source;
    int received = 0;
    std::thread::id resumedOn;
    // The captured references are reached through the lambda object, not stored in the coroutine
    // frame, so consume has to outlive the task.
    auto consume = [&](Task<int> input) -> Task<void> {
        received = co_await std::move(input);
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = consume(source.GetTask());

    // The thread works on a copy of the source that completes the same task. The lambda is mutable
    // so that its copy can be changed.
    std::thread worker([source]() mutable { source.SetResult(7); });
    // After the join the result is certainly set, so a received value still at 0 proves that the
    // worker did not run the continuation itself.
    worker.join();
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(task.IsCompleted());

    Frame();
    EXPECT_EQ(received, 7);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, FaultAndCancellationPassThroughAwaitingTasks) {
    struct Case {
        const char* name;
        std::function<void(TaskCompletionSource<int>&)> complete;
        bool faulted;
    };
    const std::vector<Case> cases = {
        {"fault", [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("disk gone"))); }, true},
        {"cancel", [](auto& s) { s.SetCanceled(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<int> source;
        // Two nested awaits show that the outcome survives more than one hop; the three frames
        // below leave room for a tick at each level.
        Task<int> outer = Forward(Forward(source.GetTask()));
        c.complete(source);
        Frames(3);
        ASSERT_TRUE(outer.IsCompleted());
        EXPECT_EQ(outer.IsFaulted(), c.faulted);
        EXPECT_EQ(outer.IsCanceled(), !c.faulted);
        // Cancellation is not an error here: Error stays null although Result throws.
        EXPECT_EQ(outer.Error() != nullptr, c.faulted);
        if (c.faulted) {
            // The macro checks just the type, so the inner handler compares the message and then
            // rethrows for the macro to see.
            EXPECT_THROW(
                {
                    try {
                        outer.Result();
                    } catch (const std::runtime_error& error) {
                        EXPECT_STREQ(error.what(), "disk gone");
                        throw;
                    }
                },
                std::runtime_error);
        } else {
            EXPECT_THROW(outer.Result(), engine::TaskCanceled);
        }
    }
}

TEST_F(TaskTest, AnErrorBeforeTheFirstWaitGivesAFaultedTask) {
    auto fail = []() -> Task<int> {
        throw std::runtime_error("bad input");
        // Never reached, but a co_return is what makes this lambda a coroutine. Without it the
        // exception would leave the call itself instead of being kept in the task.
        co_return 0;
    };
    Task<int> task = fail();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, DestroyingAPendingTaskFreesItsFramesAndALateCompletionResumesNothing) {
    auto wait = [](LifetimeProbe, Task<int> input, bool& resumed) -> Task<int> {
        const int value = co_await std::move(input);
        resumed = true;
        co_return value;
    };
    // The probe is copied into the inner coroutine as well, so alive drops to 0 only when both
    // frames are gone.
    auto outer = [&wait](LifetimeProbe probe, Task<int> input, bool& resumed) -> Task<void> {
        co_await wait(probe, std::move(input), resumed);
        resumed = true;
    };
    for (const bool completeFirst : {false, true}) {
        SCOPED_TRACE(completeFirst ? "completed, delivery pending" : "never completed");
        int alive = 0;
        bool resumed = false;
        TaskCompletionSource<int> source;
        {
            Task<void> task = outer(LifetimeProbe(alive), source.GetTask(), resumed);
            EXPECT_GT(alive, 0);
            // In the second round the input completes while the awaiter is still suspended, so the
            // task is destroyed with its resume already queued.
            if (completeFirst) source.SetResult(1);
        }
        EXPECT_EQ(alive, 0);
        // The Try form is needed because the source has a result already in the second round,
        // where SetResult would throw.
        source.TrySetResult(2);
        Frames(2);
        EXPECT_FALSE(resumed);
    }
}

}  // namespace
