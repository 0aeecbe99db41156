/*
 * Checks how a list of tasks is joined into one. The joined task waits for the whole list even
 * after a fault, then gives the values, the first error or a cancellation. List position decides
 * the order of values and the choice of error, not the order of completion.
 */
#include "engine/async/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;
using engine::WhenAll;
using WhenAllTest = testing_support::EngineTest;

std::exception_ptr Error(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST_F(WhenAllTest, FaultsOnlyAfterEveryTaskCompletedWithTheFirstErrorInListOrder) {
    std::vector<TaskCompletionSource<void>> sources(3);
    std::vector<Task<void>> tasks;
    for (auto& source : sources) tasks.push_back(source.GetTask());
    Task<void> all = WhenAll(std::move(tasks));

    // The last task fails before the first one does, so "first" in the final check can't come from
    // the time of failure.
    sources[2].SetException(Error("third"));
    sources[0].SetException(Error("first"));
    Frames(3);
    EXPECT_FALSE(all.IsCompleted());

    sources[1].SetResult();
    Frames(3);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_EQ(MessageOf(all.Error()), "first");
}

TEST_F(WhenAllTest, GivesValuesInListOrderOrEndsCancelledWhenOneWasCancelled) {
    std::vector<TaskCompletionSource<int>> sources(2);
    std::vector<Task<int>> tasks;
    for (auto& source : sources) tasks.push_back(source.GetTask());
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    // Completed in reverse, yet the result is 10, 20 as in the list.
    sources[1].SetResult(20);
    sources[0].SetResult(10);
    Frames(3);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{10, 20}));

    TaskCompletionSource<int> canceled, fine;
    std::vector<Task<int>> more;
    more.push_back(canceled.GetTask());
    more.push_back(fine.GetTask());
    Task<std::vector<int>> partly = WhenAll(std::move(more));
    canceled.SetCanceled();
    // The other task succeeds, so the cancellation of one is enough to cancel the whole.
    fine.SetResult(1);
    Frames(3);
    EXPECT_TRUE(partly.IsCanceled());

    // An empty list has nothing to wait for and is complete at once.
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompleted());
}

}  // namespace
