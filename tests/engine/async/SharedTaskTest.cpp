/*
 * Checks that several readers can await one shared task while its work runs a single time. Load
 * counts its starts and forwards the outcome of a source the test controls; the Read tasks are the
 * awaiters.
 */
#include "engine/async/SharedTask.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

namespace {

using engine::SharedTask;
using engine::Task;
using engine::TaskCompletionSource;
using SharedTaskTest = testing_support::EngineTest;

Task<std::string> Load(Task<std::string> source, int& runs) {
    ++runs;
    co_return co_await std::move(source);
}

// The handle is taken by value, so the coroutine frame keeps its own copy across the wait.
Task<std::string> Read(SharedTask<std::string> shared) { co_return co_await shared; }

TEST_F(SharedTaskTest, AwaitedTwiceRunsOnceAndBothGetTheValue) {
    TaskCompletionSource<std::string> source;
    int runs = 0;
    SharedTask<std::string> shared(Load(source.GetTask(), runs));
    Task<std::string> first = Read(shared);
    Task<std::string> second = Read(shared);
    source.SetResult("table");
    Frames(3);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(first.Result(), "table");
    EXPECT_EQ(second.Result(), "table");
    // The shared task is complete by now, so this read finishes within the call and needs no
    // frame.
    EXPECT_EQ(Read(shared).Result(), "table");
}

TEST_F(SharedTaskTest, FaultReachesEveryAwaiterAndADestroyedAwaiterIsSkipped) {
    TaskCompletionSource<std::string> source;
    int runs = 0;
    SharedTask<std::string> shared(Load(source.GetTask(), runs));
    Task<std::string> kept = Read(shared);
    auto dropped = std::make_unique<Task<std::string>>(Read(shared));
    Task<std::string> last = Read(shared);
    // The dropped reader stands between two others, which shows that removing it from the middle
    // leaves both neighbours to be resumed.
    dropped.reset();
    source.SetException(std::make_exception_ptr(std::runtime_error("missing")));
    Frames(3);
    EXPECT_TRUE(shared.IsFaulted());
    EXPECT_TRUE(kept.IsFaulted());
    EXPECT_TRUE(last.IsFaulted());
}

}  // namespace
