/*
 * Checks that waiting for any of several tasks gives the index of the first to complete and leaves
 * the tasks themselves usable. If some are complete at the call, the lowest index wins.
 */
#include "engine/async/WhenAny.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;
using engine::WhenAny;
using WhenAnyTest = testing_support::EngineTest;

TEST_F(WhenAnyTest, GivesTheIndexOfTheFirstToCompleteAndLetsTheOthersBeAwaitedLater) {
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& source : sources) tasks.push_back(source.GetTask());
    Task<std::size_t> any = WhenAny(tasks);
    Frame();
    EXPECT_FALSE(any.IsCompleted());

    // A cancelled task counts as completed, so index 2 wins over the later success at index 1.
    sources[2].SetCanceled();
    sources[1].SetResult(5);
    Frames(2);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 2u);

    int later = 0;
    // Awaiting by const reference leaves the task in the list, unlike the awaits that move it.
    auto await = [&](const Task<int>& task) -> Task<void> { later = co_await task; };
    Task<void> reader = await(tasks[0]);
    sources[0].SetResult(9);
    Frame();
    EXPECT_EQ(later, 9);
}

TEST_F(WhenAnyTest, GivesTheLowestIndexAtOnceWhenSomeHaveCompletedAlready) {
    std::vector<TaskCompletionSource<void>> sources(3);
    std::vector<Task<void>> tasks;
    for (auto& source : sources) tasks.push_back(source.GetTask());
    sources[2].SetResult();
    // Index 1 completes after index 2 but is reported, as time no longer matters at the call.
    sources[1].SetResult();
    Task<std::size_t> any = WhenAny(tasks);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1u);
}

}  // namespace
