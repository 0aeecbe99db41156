/*
 * Checks that a wait for the next frame resumes once per frame, and not in the frame that began
 * it. Poll records the frame number after each wait.
 */
#include "engine/async/NextFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::NextFrame;
using engine::Task;
using engine::Time;
using NextFrameTest = testing_support::EngineTest;

Task<void> Poll(int times, std::vector<std::int64_t>& frames) {
    for (int i = 0; i < times; ++i) {
        co_await NextFrame();
        frames.push_back(Time::FrameCount());
    }
}

TEST_F(NextFrameTest, PollingLoopRunsOncePerFrame) {
    std::vector<std::int64_t> frames;
    // Poll runs to its first wait during this call, so it resumes in frames 1, 2 and 3; the last
    // two of the five add nothing.
    Task<void> task = Poll(3, frames);
    Frames(5);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(NextFrameTest, WaitBegunInATimerResumesInTheFollowingFrame) {
    std::vector<std::int64_t> frames;
    Task<void> task;
    // The timer fires within frame 1, so the wait begun there is due in frame 2.
    engine::Scheduler::After(0, engine::TimeKind::Real, [&] { task = Poll(1, frames); });
    Frame();
    EXPECT_TRUE(frames.empty());
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
}

}  // namespace
