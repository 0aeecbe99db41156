/*
 * Checks the floor rectangle through its public fields and helpers, built either from four world
 * edges or from an origin, two axes and half sizes. The oriented form keeps two sets of halves,
 * the usable ones and the bound ones. Its world-space box comes from the bound set turned onto the
 * axes, while local points are laid out along the axes from the origin. Each test builds its own
 * floors, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ExpectVector.h"
#include "world/floor/MapFloorArea.h"

namespace quorbit {
namespace {

using engine::Vector3;

using testing_support::ExpectNear;

TEST(MapFloorArea, AxisAlignedFloorKeepsItsBoundsAndHalvesThem) {
    const MapFloorArea floor(-9, 9, -4, 28);
    EXPECT_EQ(floor.Left, -9);
    EXPECT_EQ(floor.Top, 28);
    EXPECT_EQ(floor.Center(), Vector3(0, 12, 0));
    EXPECT_EQ(floor.Along, Vector3(1, 0, 0));
    EXPECT_EQ(floor.Across, Vector3(0, 1, 0));
    EXPECT_EQ(floor.HalfAlong, 9);
    EXPECT_EQ(floor.HalfAcross, 16);
    EXPECT_EQ(floor.BoundHalfAcross, 16);
    EXPECT_EQ(floor.Width(), 18);
    EXPECT_EQ(floor.LocalHeight(), 32);

    // Left 3 lies to the right of Right 1, and Bottom 5 above Top 2. The halves stop at 0 instead
    // of going negative, while Width still reports the raw difference 1 - 3 = -2.
    const MapFloorArea inverted(3, 1, 5, 2);
    EXPECT_EQ(inverted.HalfAlong, 0);
    EXPECT_EQ(inverted.HalfAcross, 0);
    EXPECT_EQ(inverted.Width(), -2);
}

TEST(MapFloorArea, OrientedFloorTakesTheBoundsOfItsTurnedCorners) {
    const float diagonal = std::sqrt(0.5f);
    const MapFloorArea floor({1, 2, 3}, {1, 1, 0}, {-1, 1, 0}, 4, 2, 4, 2);
    ExpectNear(floor.Along, {diagonal, diagonal, 0});
    // Each axis adds its half size times its x share: 2 × (4 × 0.7071 + 2 × 0.7071) = 8.4853. At
    // 45 degrees the y shares are equal in size, so the height is the same.
    EXPECT_NEAR(floor.Width(), 6 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(floor.Height(), 8.4853f, 1e-4f);
    EXPECT_NEAR(floor.Left, 1 - 3 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(floor.Top, 2 + 3 * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(floor.LocalWidth(), 8);
    ExpectNear(floor.LocalToWorld(4, 0), {1 + 4 * diagonal, 2 + 4 * diagonal, 3});
    ExpectNear(floor.LocalToWorld(0, -2), {1 + 2 * diagonal, 2 - 2 * diagonal, 3});
}

TEST(MapFloorArea, OrientedFloorRepairsDegenerateInput) {
    struct Case {
        const char* name;
        Vector3 along, across;
        float halfAlong, halfAcross, boundAlong, boundAcross;
        Vector3 expectedAlong, expectedAcross;
        float expectedHalfAlong, expectedBoundAlong, expectedBoundAcross;
    };
    const Case cases[] = {
        {"ZeroAlong", {}, {0, 2, 0}, 1, 1, 1, 1, {1, 0, 0}, {0, 1, 0}, 1, 1, 1},
        {"ZeroAcross", {0, -3, 0}, {}, 1, 1, 1, 1, {0, -1, 0}, {0, 1, 0}, 1, 1, 1},
        {"TooShortAxis", {0.009f, 0, 0}, {0, 0.011f, 0}, 1, 1, 1, 1, {1, 0, 0}, {0, 1, 0}, 1, 1, 1},
        {"BoundBelowUsable", {1, 0, 0}, {0, 1, 0}, 5, 3, 2, 1, {1, 0, 0}, {0, 1, 0}, 5, 5, 3},
        {"BoundAboveUsable", {1, 0, 0}, {0, 1, 0}, 5, 3, 7, 4, {1, 0, 0}, {0, 1, 0}, 5, 7, 4},
        {"NegativeHalves", {1, 0, 0}, {0, 1, 0}, -5, -3, -1, 2, {1, 0, 0}, {0, 1, 0}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        // A bound half is raised to the usable half when it is smaller: halves 5 and 3 with bounds
        // 2 and 1 give bounds 5 and 3, while bounds 7 and 4 stay. Negative halves count as 0.
        const MapFloorArea floor({}, c.along, c.across, c.halfAlong, c.halfAcross, c.boundAlong, c.boundAcross);
        SCOPED_TRACE(c.name);
        ExpectNear(floor.Along, c.expectedAlong);
        ExpectNear(floor.Across, c.expectedAcross);
        EXPECT_EQ(floor.HalfAlong, c.expectedHalfAlong);
        EXPECT_EQ(floor.BoundHalfAlong, c.expectedBoundAlong);
        EXPECT_EQ(floor.BoundHalfAcross, c.expectedBoundAcross);
        EXPECT_NEAR(floor.Width(),
                    2 * c.expectedBoundAlong * std::fabs(c.expectedAlong.x) +
                        2 * c.expectedBoundAcross * std::fabs(c.expectedAcross.x),
                    1e-5f);
    }
}

}  // namespace
}  // namespace quorbit
