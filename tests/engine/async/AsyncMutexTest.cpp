/*
 * Checks that the async mutex passes its permit on in the order of asking, even when a waiting
 * task is destroyed. Critical holds the lock across a short delay, so overlapping holders would
 * show up as interleaved "in" and "out" entries in the trace. Contested waits resume as the tests
 * step frames.
 */
#include "engine/async/AsyncMutex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Delay.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

namespace {

using engine::AsyncMutex;
using engine::Task;
using AsyncMutexTest = testing_support::EngineTest;
using Trace = std::vector<std::string>;

Task<void> Critical(AsyncMutex& mutex, std::string name, Trace& trace) {
    // The Releaser lives in the coroutine frame, so the permit goes back when the body ends.
    AsyncMutex::Releaser lock = co_await mutex.LockAsync();
    trace.push_back(name + " in");
    co_await engine::Delay(0.1);
    trace.push_back(name + " out");
}

TEST_F(AsyncMutexTest, SerialisesAwaitersInTheOrderTheyAsked) {
    AsyncMutex mutex;
    Trace trace;
    // Tasks start at the call: a takes the lock here, then b and c queue behind it.
    Task<void> a = Critical(mutex, "a", trace);
    Task<void> b = Critical(mutex, "b", trace);
    Task<void> c = Critical(mutex, "c", trace);
    EXPECT_TRUE(mutex.IsLocked());
    Seconds(1.0);
    EXPECT_EQ(trace, (Trace{"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_FALSE(mutex.IsLocked());
}

TEST_F(AsyncMutexTest, ADestroyedWaiterPassesThePermitOn) {
    AsyncMutex mutex;
    Trace trace;
    engine::TaskCompletionSource<void> hold;
    auto holder = [&](Task<void> until) -> Task<void> {
        AsyncMutex::Releaser lock = co_await mutex.LockAsync();
        co_await std::move(until);
    };
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "granted, not resumed" : "queued");
        trace.clear();
        engine::TaskCompletionSource<void> release;
        Task<void> first = holder(release.GetTask());
        auto second = std::make_unique<Task<void>>(Critical(mutex, "second", trace));
        Task<void> third = Critical(mutex, "third", trace);
        if (granted) {
            release.SetResult();
            Frame();  // first resumes and releases; second is granted, its resume still queued
        }
        // Destroying the task takes its waiter or its granted permit along. Were the permit lost
        // with it, third would never enter and the mutex would stay locked.
        second.reset();
        if (!granted) release.SetResult();
        Seconds(1.0);
        EXPECT_EQ(trace, (Trace{"third in", "third out"}));
        EXPECT_FALSE(mutex.IsLocked());
    }
}

}  // namespace
