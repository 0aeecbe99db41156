#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using FrameLoopTest = testing_support::EngineTest;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// That it does not pace without outside work shows as speed, measured in bench/FrameLoopBench.cpp.
TEST_F(FrameLoopTest, FastRunPacesWhileOutsideWorkIsInFlight) {
    engine::FrameLoop loop;
    loop.RunFor(30.0);
    EXPECT_EQ(engine::Time::FrameCount(), 1800);

    engine::MainThread::BeginOutsideWork();
    const double start = WallSeconds();
    loop.RunFor(0.2);
    engine::MainThread::EndOutsideWork();
    EXPECT_GE(WallSeconds() - start, 0.18);
}

// A long run ends on its frame count, not one later from the clock's summed rounding.
TEST_F(FrameLoopTest, RunForRunsTheFramesThatFillTheSeconds) {
    const struct {
        double seconds;
        std::int64_t frames;
    } cases[] = {{0.0, 0}, {-1.0, 0}, {0.001, 1}, {1.0 / 60.0, 1}, {1800.0 - 1.0 / 60.0, 107999}, {1800.0, 108000}};
    for (const auto& c : cases) {
        engine::Time::ResetStatics();
        engine::FrameLoop().RunFor(c.seconds);
        EXPECT_EQ(engine::Time::FrameCount(), c.frames) << c.seconds << " s";
    }
}

TEST_F(FrameLoopTest, RunUntilStopsAtTheConditionOrTheLimit) {
    engine::FrameLoop loop;
    EXPECT_TRUE(loop.RunUntil([] { return engine::Time::FrameCount() >= 10; }, 5.0));
    EXPECT_EQ(engine::Time::FrameCount(), 10);
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 1.0));
    EXPECT_EQ(engine::Time::FrameCount(), 70);
}

}  // namespace
