/*
 * Follows a cancel request from its source to callbacks, linked sources and a task that checks the
 * token. Cancel runs the callbacks before it returns, so the tests look at the results straight
 * after the call and step no frames. Callbacks may change the registrations, or free the source,
 * while they are being run.
 */
#include "engine/async/CancellationToken.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCanceled.h"
#include "support/EngineTest.h"

namespace {

using engine::CancellationRegistration;
using engine::CancellationToken;
using engine::CancellationTokenSource;
using CancellationTokenTest = testing_support::EngineTest;

TEST_F(CancellationTokenTest, CancelRunsRegisteredCallbacksOnceInOrderExceptUnregisteredOnes) {
    CancellationTokenSource source;
    std::vector<int> calls;
    // Declared ahead of the first callback, which captures it by reference, and filled in further
    // down.
    CancellationRegistration third;
    CancellationRegistration first = source.Token().Register([&] {
        calls.push_back(1);
        third.Unregister();
    });
    CancellationRegistration dropped = source.Token().Register([&] { calls.push_back(99); });
    third = source.Token().Register([&] { calls.push_back(3); });
    CancellationRegistration fourth = source.Token().Register([&] { calls.push_back(4); });
    dropped.Unregister();

    source.Cancel();
    // A second Cancel must do nothing; otherwise calls would hold 1 and 4 twice.
    source.Cancel();
    // Callback 1 removed 3 before its turn came, and 99 was removed before the cancel, which
    // leaves 1 and 4.
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
    EXPECT_TRUE(source.Token().IsCancellationRequested());
}

TEST_F(CancellationTokenTest, ACallbackThatDestroysTheSourceDoesNotStopTheOthers) {
    auto source = std::make_unique<CancellationTokenSource>();
    std::vector<int> calls;
    CancellationRegistration first = source->Token().Register([&] {
        calls.push_back(1);
        // This frees the source while its Cancel is still running, so the remaining callbacks must
        // not depend on the source object being alive.
        source.reset();
    });
    CancellationRegistration second = source->Token().Register([&] { calls.push_back(2); });

    source->Cancel();
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(CancellationTokenTest, RegisteringOnACancelledTokenRunsAtOnceAndTheDefaultTokenNeverCancels) {
    CancellationTokenSource source;
    source.Cancel();
    int calls = 0;
    // The callback runs inside Register, because no later cancel would come to trigger it.
    CancellationRegistration late = source.Token().Register([&] { ++calls; });
    EXPECT_EQ(calls, 1);

    CancellationToken none;
    CancellationRegistration never = none.Register([&] { ++calls; });
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    EXPECT_EQ(calls, 1);
}

TEST_F(CancellationTokenTest, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource a, b;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());

    // A new linked source is needed, since the one above is cancelled already and could not show
    // the effect of b.
    CancellationTokenSource fresh = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    b.Cancel();
    EXPECT_TRUE(fresh.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    // A parent that was cancelled beforehand gives a linked source that starts out cancelled.
    EXPECT_TRUE(CancellationTokenSource::CreateLinked({b.Token()}).IsCancellationRequested());
}

TEST_F(CancellationTokenTest, ThrowingOnRequestEndsTheTaskCancelled) {
    CancellationTokenSource source;
    source.Cancel();
    auto work = [](CancellationToken token) -> engine::Task<int> {
        // The throw happens inside the coroutine, so it ends up in the task and the call to work
        // returns normally.
        token.ThrowIfCancellationRequested();
        co_return 1;
    };
    engine::Task<int> task = work(source.Token());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), engine::TaskCanceled);
}

}  // namespace
