/*
 * Checks that a completion source settles its task once and hands that task out once. The Try
 * methods report a refused outcome by returning false, while the plain Set methods throw. The task
 * shows its outcome right after the source is set, without a frame being stepped.
 */
#include "engine/async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;
using TaskCompletionSourceTest = testing_support::EngineTest;

TEST_F(TaskCompletionSourceTest, FirstOutcomeWinsAndLaterOnesAreRefused) {
    enum class Outcome { Value, Fault, Cancel };
    auto trySet = [](TaskCompletionSource<int>& source, Outcome outcome) {
        switch (outcome) {
            case Outcome::Value: return source.TrySetResult(5);
            case Outcome::Fault: return source.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
            case Outcome::Cancel: return source.TrySetCanceled();
        }
        return false;
    };
    for (const Outcome first : {Outcome::Value, Outcome::Fault, Outcome::Cancel}) {
        SCOPED_TRACE(static_cast<int>(first));
        TaskCompletionSource<int> source;
        Task<int> task = source.GetTask();
        EXPECT_TRUE(trySet(source, first));
        // Together the loops try all nine pairs, including the same outcome twice.
        for (const Outcome later : {Outcome::Value, Outcome::Fault, Outcome::Cancel})
            EXPECT_FALSE(trySet(source, later));
        EXPECT_THROW(source.SetResult(6), std::logic_error);
        EXPECT_THROW(source.SetCanceled(), std::logic_error);

        EXPECT_EQ(task.IsFaulted(), first == Outcome::Fault);
        EXPECT_EQ(task.IsCanceled(), first == Outcome::Cancel);
        // Result is read for the value case alone, since it throws for a faulted or cancelled
        // task.
        if (first == Outcome::Value) {
            EXPECT_EQ(task.Result(), 5);
        }
    }
}

TEST_F(TaskCompletionSourceTest, HandsOutItsTaskOnce) {
    TaskCompletionSource<void> source;
    Task<void> task = source.GetTask();
    // The refused second request must leave the first task intact, so the source is still
    // completed through it below.
    EXPECT_THROW((void)source.GetTask(), std::logic_error);
    source.SetResult();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
}

}  // namespace
