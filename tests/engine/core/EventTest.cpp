#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::Event;
using engine::EventGuard;
using EventTest = testing_support::EngineTest;

TEST_F(EventTest, RaiseInProgressKeepsItsHandlerListWhenOneUnsubscribesAnother) {
    Event<int> event;
    std::vector<std::string> calls;
    engine::ConnectionId second = 0;
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(second);
        event.Add([&](int) { calls.push_back("added"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, GuardDecidesWhatAThrowingHandlerDoes) {
    struct Case {
        EventGuard guard;
        bool throws;
        std::vector<int> calls;
    };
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

}  // namespace
