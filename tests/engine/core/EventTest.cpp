/*
 * Exercises an event whose handler list changes while it is in use: handlers add, remove, clear,
 * raise again, throw, or destroy the event itself, and connections end before or after it.
 * Handlers record what ran in locals they capture by reference, and the tests compare that record
 * with the exact expected one, so a missing call fails as surely as an extra one. The captured
 * locals therefore have to outlive the last raise that can reach them.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::Event;
using engine::EventGuard;
using EventTest = testing_support::EngineTest;

TEST_F(EventTest, RaiseSkipsHandlersRemovedDuringItAndLeavesAddedOnesForTheNext) {
    Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the first handler has been added;
    // the handler reads it when it runs.
    engine::ConnectionId second = 0;
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&](int) { calls.push_back("added"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    calls.clear();
    // The first handler runs again and adds another "added", but that one also waits for the next
    // raise, so the name appears once here.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, NestedRaisesSelfRemovalAndClearFromInsideAHandler) {
    Event<int> event;
    std::vector<std::string> calls;
    engine::ConnectionId once = 0;
    event.Add([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        // Raising only at depth 0 stops the nesting after one level. The nested raise goes through
        // the whole list before the outer one reaches its second handler.
        if (depth == 0) event.Raise(1);
    });
    once = event.Add([&](int depth) {
        calls.push_back("once" + std::to_string(depth));
        event.Remove(once);
    });
    event.Add([&](int depth) {
        calls.push_back("last" + std::to_string(depth));
        if (depth == 0) event.Clear();
    });

    event.Raise(0);
    // The nested raise removed "once", so the outer raise skips it; the clear ends nothing already called.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "once1", "last1", "last0"}));
    EXPECT_TRUE(event.Empty());

    calls.clear();
    // A cleared event calls nothing but stays usable: the handler added next is called as usual.
    event.Raise(1);
    EXPECT_TRUE(calls.empty());
    event.Add([&](int) { calls.push_back("new"); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST_F(EventTest, ManyAddsAndRemovesKeepTheOrderAndTheCount) {
    Event<> event;
    std::vector<int> calls;
    std::vector<engine::ConnectionId> ids;
    for (int i = 0; i < 100; ++i) ids.push_back(event.Add([&calls, i] { calls.push_back(i); }));
    for (int i = 0; i < 100; i += 2) event.Remove(ids[i]);
    // Neither a repeated removal nor one of an arbitrary number may take out another handler or
    // disturb the count.
    event.Remove(ids[0]);
    event.Remove(12345);
    // The ids at 1, 3, up to 79 go here, 40 more after the 50 even ones. That leaves 81 to 99 odd,
    // ten handlers, and the one added next makes 11.
    for (int i = 0; i < 80; i += 2) event.Remove(ids[i + 1]);
    event.Add([&calls] { calls.push_back(100); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{81, 83, 85, 87, 89, 91, 93, 95, 97, 99, 100}));
    EXPECT_EQ(event.Count(), 11u);
}

TEST_F(EventTest, RemovedHandlerFreesWhatItCapturedOnceNoRaiseIsRunningIt) {
    Event<> event;
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> watch = probe;
    const engine::ConnectionId outside = event.Add([probe] {});
    event.Remove(outside);
    // Only probe itself still owns the int, so removing the handler outside a raise destroyed its
    // captured copy at once.
    EXPECT_EQ(watch.use_count(), 1);

    engine::ConnectionId self = 0;
    // The handler holds its own strong copy of probe, while watch is weak and keeps nothing alive.
    // Once the test resets its probe, the closure is the sole owner, so the int's lifetime shows
    // the closure's.
    self = event.Add([&event, &self, probe, watch] {
        event.Remove(self);
        EXPECT_FALSE(watch.expired());  // still running, so what it captured must still be there
    });
    probe.reset();
    event.Raise();
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventTest, AHandlerThatDestroysItsEventEndsTheRaise) {
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    event->Add([&] {
        calls.push_back("nested");
        // The first call raises again. In that nested raise the size is already 2, so the handler
        // returns and the next one destroys the event. Neither raise may then go on, which is why
        // "destroys" appears once and "after" not at all.
        if (calls.size() == 1) event->Raise();
    });
    event->Add([&] {
        calls.push_back("destroys");
        event.reset();
    });
    event->Add([&] { calls.push_back("after"); });

    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested", "nested", "destroys"}));
}

TEST_F(EventTest, GuardDecidesWhatAThrowingHandlerDoes) {
    struct Case {
        EventGuard guard;
        bool throws;
        std::vector<int> calls;
    };
    // The guards differ in where the exception ends: it leaves Raise, or it is logged and the next
    // handler runs, or it is logged and the raise stops. The logged line is the guard's prefix
    // followed directly by the exception's text.
    const Case cases[] = {
        {EventGuard::Propagate(), true, {1}},
        {EventGuard::LogAndContinue("[Mod] OnThing handler failed: "), false, {1, 3}},
        {EventGuard::LogAndStop("[Mod] OnThing handler failed: "), false, {1}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        Event<> event(c.guard);
        std::vector<int> calls;
        event.Add([&] {
            calls.push_back(1);
            throw std::runtime_error("boom");
        });
        event.Add([&] { calls.push_back(3); });

        if (c.throws) {
            EXPECT_THROW(event.Raise(), std::runtime_error);
            // An exception that reaches the caller is not logged as well.
            EXPECT_TRUE(log.Entries().empty());
        } else {
            EXPECT_NO_THROW(event.Raise());
            EXPECT_EQ(log.Messages(engine::LogLevel::Error),
                      (std::vector<std::string>{"[Mod] OnThing handler failed: boom"}));
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(EventTest, ScopedConnectionDisconnectsWhenItDies) {
    Event<> event;
    int calls = 0;
    {
        engine::ScopedConnection<> connection(event, [&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, ScopedConnectionOutlivingItsEventDoesNothingWhenItDies) {
    engine::ScopedConnection<> connection;
    {
        Event<> event;
        // The temporary dies at the end of this statement, so the assignment has to hand the
        // connection over rather than let it end with the temporary.
        connection = engine::ScopedConnection<>(event, [] {});
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    // With the event gone, an explicit disconnect has to be as harmless as the destructor that
    // follows it.
    connection.Disconnect();
}

}  // namespace
