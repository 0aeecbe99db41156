/*
 * Checks the functions that find when a moving point or circle first touches a target, as a
 * fraction of the path from 0 to 1. The circle test depends on the relative motion of shot and
 * target, so it makes no difference which of them moves. The box test takes the later of the two
 * axes' entry times. Starting inside counts as a contact at time 0.
 */
#include <gtest/gtest.h>

#include "world/combat/SweptHitTests.h"

namespace quorbit {
namespace {

using engine::Vector2;

TEST(SweptHitTests, SweptCircleHitsOnTheFirstContactWithinThePath) {
    struct Case {
        const char* name;
        Vector2 from, to, targetFrom, targetTo;
        float radius;
        bool hit;
        float time;
    };
    // Crossing from -4 to 4, contact with radius 1 comes after 3 of 8 units, at 0.375. Head on,
    // each side covers 4 units, so the gap of 8 shrinks to 1 after 7 / 8 of the path, at 0.875.
    const Case cases[] = {
        {"crosses a resting circle", {-4, 0}, {4, 0}, {0, 0}, {0, 0}, 1, true, 0.375f},
        {"starts inside", {0.5f, 0}, {9, 0}, {0, 0}, {0, 0}, 1, true, 0},
        {"touches at the start", {1, 0}, {9, 0}, {0, 0}, {0, 0}, 1, true, 0},
        {"stops short", {-4, 0}, {-2, 0}, {0, 0}, {0, 0}, 1, false, 0},
        {"contact past the path's end", {-4, 0}, {-2.9f, 0}, {0, 0}, {0, 0}, 1, false, 0},
        {"already behind it", {4, 0}, {8, 0}, {0, 0}, {0, 0}, 1, false, 0},
        {"passes beside it", {-4, 1.5f}, {4, 1.5f}, {0, 0}, {0, 0}, 1, false, 0},
        {"target moves into the path", {0, 0}, {0, 0}, {4, 0}, {-4, 0}, 1, true, 0.375f},
        {"both cross head on", {-4, 0}, {0, 0}, {4, 0}, {0, 0}, 1, true, 0.875f},
        {"same motion side by side", {-4, 0}, {4, 0}, {-4, 3}, {4, 3}, 1, false, 0},
        {"near-zero relative motion", {-1.5f, 0}, {-1.4995f, 0}, {0, 0}, {0, 0}, 0.5f, false, 0},
        {"negative radius is a point", {-4, 0}, {4, 0}, {0, 0}, {0, 0}, -1, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at an impossible time because a miss must also write its result, which is 0.
        float time = 9;
        EXPECT_EQ(TrySweptCircle(c.from, c.to, c.targetFrom, c.targetTo, c.radius, time), c.hit);
        EXPECT_NEAR(time, c.time, 1e-5f);
    }
}

TEST(SweptHitTests, SegmentUnitCircleIsTheSweptTestOfAPointAgainstTheUnitCircle) {
    float time = 9;
    EXPECT_TRUE(TrySegmentUnitCircle({0, -3}, {0, 1}, time));
    EXPECT_FLOAT_EQ(time, 0.5f);
    // A path of no length is decided by its position alone: inside hits at 0, outside misses.
    EXPECT_TRUE(TrySegmentUnitCircle({0.2f, 0.2f}, {0.2f, 0.2f}, time));
    EXPECT_EQ(time, 0);
    EXPECT_FALSE(TrySegmentUnitCircle({2, 2}, {2, 2}, time));
    EXPECT_FALSE(TrySegmentUnitCircle({-2, 1.01f}, {2, 1.01f}, time));
    EXPECT_EQ(time, 0);
}

TEST(SweptHitTests, SegmentAabbGivesTheEntryTimeOfTheSlabs) {
    struct Case {
        const char* name;
        Vector2 from, to, half;
        bool hit;
        float enter;
    };
    // The box is centred on the origin and half is its half size. In the diagonal case x enters at
    // 0.25 and y at 0.5, so the box is entered at 0.5, before x leaves at 0.75.
    const Case cases[] = {
        {"enters from the left", {-3, 0}, {1, 0}, {1, 1}, true, 0.5f},
        {"starts inside", {0.5f, 0.5f}, {5, 5}, {1, 1}, true, 0},
        {"resting inside", {0.5f, 0}, {0.5f, 0}, {1, 1}, true, 0},
        {"resting outside", {2, 0}, {2, 0}, {1, 1}, false, 0},
        {"vertical beside it", {1.5f, -5}, {1.5f, 5}, {1, 1}, false, 0},
        {"stops short", {-3, 0}, {-1.5f, 0}, {1, 1}, false, 0},
        {"diagonal entry through the corner region", {-2, -3}, {2, 1}, {1, 1}, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float enter = 9;
        EXPECT_EQ(TrySegmentAabb(c.from, c.to, c.half, enter), c.hit);
        // On a miss the time is compared with itself, so its value is left open.
        EXPECT_FLOAT_EQ(enter, c.hit ? c.enter : enter);
    }
}

}  // namespace
}  // namespace quorbit
