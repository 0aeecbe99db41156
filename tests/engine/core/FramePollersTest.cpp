/*
 * Covers pollers that add or remove pollers, or throw, in the middle of a poll. One test polls
 * through the fixture's frames; the other calls PollAll directly, so that the exception reaches
 * the test.
 */
#include "engine/core/FramePollers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

namespace FramePollers = engine::FramePollers;
using FramePollersTest = testing_support::EngineTest;

TEST_F(FramePollersTest, PollersChangedWhilePollingTakeEffectWithoutHarmingTheRunningOne) {
    std::vector<std::string> calls;
    FramePollers::PollerId self = 0, later = 0;
    // The running poller frees what it captured only when the poll is over.
    auto alive = std::make_shared<int>(1);
    // Both ids are captured by reference because they are assigned only after this closure is
    // built.
    self = FramePollers::Add([&, alive] {
        calls.push_back("self");
        FramePollers::Remove(self);
        FramePollers::Remove(later);
        FramePollers::Add([&] { calls.push_back("added"); });
        calls.push_back(*alive == 1 ? "still alive" : "freed");
    });
    later = FramePollers::Add([&] { calls.push_back("later"); });
    std::weak_ptr<int> watch = alive;
    // From here the poller's copy is the only owner, so its read after removing itself works only
    // if the closure outlives that removal.
    alive.reset();

    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "still alive"}));
    EXPECT_TRUE(watch.expired());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "still alive", "added"}));
}

TEST_F(FramePollersTest, AThrowingPollerLeavesRemovalsWorking) {
    int calls = 0;
    FramePollers::PollerId thrower = 0;
    thrower = FramePollers::Add([&] {
        ++calls;
        FramePollers::Remove(thrower);
        throw std::runtime_error("poll failed");
    });
    EXPECT_THROW(FramePollers::PollAll(), std::runtime_error);
    // The removal was requested before the throw, so it must hold although the poll was cut short.
    FramePollers::PollAll();
    EXPECT_EQ(calls, 1);

    const FramePollers::PollerId plain = FramePollers::Add([&] { ++calls; });
    // This removal comes outside a poll, and nothing left over from the interrupted one may hold
    // it back.
    FramePollers::Remove(plain);
    FramePollers::PollAll();
    EXPECT_EQ(calls, 1);
}

}  // namespace
