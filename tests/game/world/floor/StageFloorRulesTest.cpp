/*
 * Checks the static rules that size a stage's floor, limit how far from the centre targets may
 * stand and pick the stage whose backdrop is shown. The tests pass plain numbers and compare what
 * comes back, with no set-up before the calls.
 */
#include <gtest/gtest.h>

#include "world/floor/StageFloorRules.h"

namespace quorbit {
namespace {

TEST(StageFloorRules, ACircularFieldStandsOnASquareOf2Point4Radii) {
    const MapFloorArea floor = StageFloorRules::CircularFloor(5);
    EXPECT_FLOAT_EQ(floor.Left, -6);
    EXPECT_FLOAT_EQ(floor.Right, 6);
    EXPECT_FLOAT_EQ(floor.Bottom, -6);
    EXPECT_FLOAT_EQ(floor.Top, 6);
}

TEST(StageFloorRules, AnOrientedFloorTakesItsHalvesFromTheContentAndItsBoundsFromTheFloor) {
    const MapFloorArea turned = StageFloorRules::CreateFloorArea(10, 4, {1, 2, 0}, 90, 6, 0);
    EXPECT_NEAR(turned.Along.x, 0, 1e-6f);
    EXPECT_NEAR(turned.Along.y, 1, 1e-6f);
    EXPECT_NEAR(turned.Across.x, -1, 1e-6f);
    EXPECT_FLOAT_EQ(turned.HalfAlong, 3);        // the content height
    EXPECT_FLOAT_EQ(turned.HalfAcross, 5);       // no content width: the floor's width
    EXPECT_FLOAT_EQ(turned.BoundHalfAlong, 5);   // at least half the width
    EXPECT_FLOAT_EQ(turned.BoundHalfAcross, 5);  // already above half the height
    EXPECT_FLOAT_EQ(turned.Origin.x, 1);
    EXPECT_FLOAT_EQ(turned.Origin.y, 2);
}

TEST(StageFloorRules, PlacementKeepsTargetsInsideTheScreenLessTheirRadiusAndPadding) {
    // Both results fit half extent - radius - 0.35 with a lower limit of 0.1: 4.5 - 0.45 - 0.35 =
    // 3.7, while 0.8 - 0.45 - 0.35 = 0 is raised to 0.1.
    EXPECT_FLOAT_EQ(StageFloorRules::PlacementHalfExtent(4.5f, 0.45f), 3.7f);
    EXPECT_FLOAT_EQ(StageFloorRules::PlacementHalfExtent(0.8f, 0.45f), 0.1f);  // a narrow screen

    struct Case {
        const char* name;
        engine::Vector3 pathRight;
        float expected;
    };
    const Case cases[] = {
        {"across x", {1, 0, 0}, 3},
        {"across y", {0, -1, 0}, 4},
        {"diagonal: the tighter axis", {0.8f, 0.6f, 0}, 3.75f},
        {"no axis", {0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each axis allows its half extent divided by the size of the direction's component, and
        // the smaller answer wins: 3 / 0.8 = 3.75 against 4 / 0.6 = 6.67. A zero component sets no
        // limit.
        EXPECT_FLOAT_EQ(StageFloorRules::PlacementHalfAcross(c.pathRight, 3, 4), c.expected);
    }
}

TEST(StageFloorRules, MilkyWayAndInvasionShowTheirOwnChaptersBackdrop) {
    // With five stages to a chapter, 16 opens chapter 4 and 11 opens chapter 3. Idle and Boss get
    // back the stage they passed in.
    EXPECT_EQ(StageFloorRules::BackdropStage(ContentType::MilkyWay, 3), 16);
    EXPECT_EQ(StageFloorRules::BackdropStage(ContentType::Invasion, 40), 11);
    EXPECT_EQ(StageFloorRules::BackdropStage(ContentType::Idle, 7), 7);
    EXPECT_EQ(StageFloorRules::BackdropStage(ContentType::Boss, 2), 2);
}

}  // namespace
}  // namespace quorbit
