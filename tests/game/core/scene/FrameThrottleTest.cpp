/*
 * Feeds frame times to a FrameThrottle and checks in which calls it reports a tick.
 */
#include "core/scene/FrameThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorbit {
namespace {

TEST(FrameThrottle, OneTickPerCallWithTheBacklogCarriedOver) {
    struct Case {
        const char* label;
        float hz;
        std::vector<float> frames;  // seconds
        std::vector<bool> ready;
    } cases[] = {
        {"half the interval", 4, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, {false, true, false, true, false}},
        // Each 0.5 s frame leaves a quarter second more behind; empty frames then drain it one tick each.
        {"backlog",
         4,
         {0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0},
         {true, true, true, true, true, true, true, true, false}},
        {"one long frame", 4, {1.0f, 0.01f, 0.01f, 0.01f, 0.01f}, {true, true, true, true, false}},
        {"no rate", 0, {0, 0.001f, 5}, {true, true, true}},
        {"negative rate", -2, {0, 0.001f}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One throttle lives through all frames of a case, as the carried time is what is being
        // tested.
        FrameThrottle throttle(c.hz);
        std::vector<bool> ready;
        for (float dt : c.frames) ready.push_back(throttle.Ready(dt));
        EXPECT_EQ(ready, c.ready);
    }
}

}  // namespace
}  // namespace quorbit
