/*
 * Drives a boss motion controller through chosen elapsed times and compares the frames it returns
 * with positions worked out by hand. The controller picks one of three patterns from the tower
 * day: a centre that bounces inside bounds, a figure-eight loop, or parts that slide along their
 * own rows. The bounds are the movement area less the day's footprint, so the expected numbers
 * depend on that footprint's size in cells. Time adds up inside a controller, so a test that needs
 * a fresh start builds a new one through the Motion helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "modes/weeklyboss/WeeklyBossFootprintCatalog.h"
#include "modes/weeklyboss/WeeklyBossMotionController.h"
#include "world/combat/CellMaskCombatHitShape.h"

namespace quorbit {
namespace {

using engine::Rect;
using engine::Vector2;
using Day = WeeklyBossTowerDay;

constexpr Rect EightCells{0, 0, 8, 8};

// The default direction already has length one (0.64 + 0.36), so one second at the default speed
// moves a reflecting centre by one cell.
WeeklyBossMotionController Motion(Day day, Rect area = EightCells, Vector2 cell = {1, 1}, float cellsPerSecond = 1,
                                  Vector2 start = {4, 4}, Vector2 direction = {0.8f, -0.6f}) {
    return WeeklyBossMotionController(day, start, area, cell, cellsPerSecond, direction);
}

Vector2 Center(const WeeklyBossMotionFrame& frame) { return frame.Center.XY(); }

// Where the hit shape puts each part for this frame.
std::vector<Vector2> PartCenters(Day day, const WeeklyBossMotionFrame& frame, Vector2 cell) {
    // Positions are asked of the hit shape, built from the same day's footprint, rather than added
    // up here, so offsets that do not fit the shape's part order show up as wrong positions.
    CellMaskCombatHitShape shape(WeeklyBossFootprintCatalog::For(day), Center(frame), cell);
    shape.SetPartOffsets(frame.PartOffsets, true);
    std::vector<Vector2> centers;
    for (int i = 0; i < shape.PartCount(); ++i) centers.push_back(shape.CellCenter(i));
    return centers;
}

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(WeeklyBossMotionController, TakesTheDaysPattern) {
    EXPECT_EQ(Motion(Day::Monday).Pattern(), WeeklyBossMovementPattern::Reflect);
    EXPECT_EQ(Motion(Day::Saturday).Pattern(), WeeklyBossMovementPattern::Reflect);
    EXPECT_EQ(Motion(Day::Friday).Pattern(), WeeklyBossMovementPattern::SplitHorizontal);
    for (const Day day : {Day::Tuesday, Day::Wednesday, Day::Thursday, Day::Sunday})
        EXPECT_EQ(Motion(day).Pattern(), WeeklyBossMovementPattern::FigureEight);
}

TEST(WeeklyBossMotionController, CenterBoundsKeepEveryCellHalfACellInsideTheArea) {
    struct Case {
        Day day;
        Vector2 size;
    };
    // In an area of 8 × 8 cells a footprint w cells wide leaves 8 − w of travel.
    for (const Case c : {Case{Day::Wednesday, {7, 3}}, Case{Day::Monday, {5, 5}}, Case{Day::Sunday, {5, 3}},
                         Case{Day::Tuesday, {3, 5}}, Case{Day::Friday, {3, 3}}}) {
        const auto motion = Motion(c.day);
        EXPECT_EQ(motion.CenterBounds().Size(), c.size) << static_cast<int>(c.day);
        EXPECT_EQ(motion.CenterBounds().Center(), (Vector2{4, 4})) << static_cast<int>(c.day);
    }
    // Cells of 2 × 0.5 world units scale the travel per axis.
    EXPECT_EQ(Motion(Day::Wednesday, {0, 0, 16, 4}, {2, 0.5f}).CenterBounds(), (Rect{1, 1.25f, 14, 1.5f}));
}

TEST(WeeklyBossMotionController, AnAreaNarrowerThanTheFootprintPinsThatAxisToItsCentre) {
    // Monday's three columns do not fit two cells: x stays at the area's centre while y bounces.
    auto motion = Motion(Day::Monday, {10, 0, 2, 8}, {1, 1}, 1, {0, 5}, {1, -1});
    EXPECT_EQ(motion.CenterBounds().x, 11);
    EXPECT_EQ(motion.CenterBounds().width, 0);
    // The start x of 0 lies outside the area and is pulled to 11 before a tick has run, while y 5
    // is within 1.5 to 6.5 and stays.
    EXPECT_EQ(Center(motion.Current()), (Vector2{11, 5}));
    // Ten seconds in total is more than the way from y 5 down to 1.5 takes, so at least one bounce
    // falls within the loop.
    for (int i = 0; i < 20; ++i) {
        const Vector2 center = Center(motion.Tick(0.5f));
        EXPECT_EQ(center.x, 11);
        EXPECT_GE(center.y, 1.5f);
        EXPECT_LE(center.y, 6.5f);
    }
}

// Travel 2.25 runs from 0 up to 1, back to 0 and on to 0.25, two folds that leave the heading at
// +x. Travel 3.5 folds three times and ends at 0.5 heading −x. A single reflection would not do:
// it would put 2.25 at −0.25, outside the bounds.
TEST(WeeklyBossMotionController, ReflectFoldsBackIntoTheBoundsAsOftenAsNeeded) {
    struct Case {
        float travel;
        float x;
        float direction;  // sign of the next step
    };
    // Monday in this area may place its centre in [0, 1] on both axes; it starts at (0, 0.5) heading +x.
    const Rect area{-1.5f, -1.5f, 4, 4};
    for (const Case c :
         {Case{0.5f, 0.5f, 1}, Case{1.5f, 0.5f, -1}, Case{2.25f, 0.25f, 1}, Case{3.5f, 0.5f, -1}, Case{1, 1, 1}}) {
        auto motion = Motion(Day::Monday, area, {1, 1}, 1, {0, 0.5f}, {1, 0});
        ASSERT_EQ(motion.CenterBounds(), (Rect{0, 0, 1, 1}));
        ExpectNear(Center(motion.Tick(c.travel)), {c.x, 0.5f}, "travel " + std::to_string(c.travel));
        // The heading shows in a second, short step: after travel 1.5 the centre goes from 0.5 to
        // 0.4.
        const float next = Center(motion.Tick(0.1f)).x;
        // A step that starts on the upper bound folds back as well.
        EXPECT_NEAR(next, c.x == 1 ? 0.9f : c.x + 0.1f * c.direction, 1e-4f) << "travel " << c.travel;
    }
}

TEST(WeeklyBossMotionController, ReflectMovesAtItsSpeedInCellsAlongTheNormalisedDirection) {
    auto motion = Motion(Day::Saturday, {0, 0, 16, 16}, {2, 2}, 0.65f, {8, 8}, {0.8f, -0.6f});
    // 0.65 cells of 2 units are 1.3 units, so the centre moves by 1.04 in x and −0.78 in y and
    // arrives at (9.04, 7.22).
    ExpectNear(Center(motion.Tick(1)), {8 + 0.8f * 2 * 0.65f, 8 - 0.6f * 2 * 0.65f}, "one second");
    EXPECT_EQ(motion.Current().PartOffsets.size(), 4u);
    for (const Vector2 offset : motion.Current().PartOffsets) EXPECT_EQ(offset, Vector2{});
}

TEST(WeeklyBossMotionController, FigureEightLengthIsTheLoopInCells) {
    struct Case {
        Day day;
        Rect area;
        Vector2 cell;
        float length;
    };
    // With one axis pinned the loop is a line crossed four (x) or eight (y) times its half-extent.
    for (const Case c :
         {Case{Day::Tuesday, {0, 0, 16, 2}, {2, 1}, 4 * 3 / 2.0f},
          Case{Day::Wednesday, {0, 0, 0.5f, 8}, {1, 1}, 8 * 1.5f}, Case{Day::Sunday, {0, 0, 3, 3}, {1, 1}, 0.001f}}) {
        // Tuesday's five columns take 10 of the 16 units, which leaves a half-extent of 3; 4 × 3
        // units over a cell width of 2 give 6 cells. In the Sunday case both axes are pinned, and
        // the length is held at a small positive 0.001 instead of 0.
        EXPECT_NEAR(Motion(c.day, c.area, c.cell).FigureEightLengthCells(), c.length, 1e-4f) << static_cast<int>(c.day);
    }
    // Both axes free: the 64-sample polyline of the lemniscate-like loop, a little under its true length.
    const float length = Motion(Day::Tuesday).FigureEightLengthCells();
    // The way in x alone is 4 × 1.5 = 6 cells and in y alone 8 × 2.5 = 20. A curve that moves on
    // both axes at once is longer than 6 and shorter than the sum of 26.
    EXPECT_GT(length, 4 * 1.5f);
    EXPECT_LT(length, 4 * 1.5f + 8 * 2.5f);
}

// Time maps to the phase of the loop, not to distance along the curve: after an eighth of the loop
// time x is at sin 45° of its half-extent and y at sin 90°, about (5.06, 6.5) around the middle
// (4, 4). The ticks add up, so the labels name the total share of the loop, not the last step.
TEST(WeeklyBossMotionController, FigureEightRunsOneLoopPerLengthAtItsSpeed) {
    const float cellsPerSecond = 0.65f;
    auto motion = Motion(Day::Tuesday, EightCells, {1, 1}, cellsPerSecond);
    const float loopSeconds = motion.FigureEightLengthCells() / cellsPerSecond;
    const Vector2 middle = motion.CenterBounds().Center();
    const Vector2 half = motion.CenterBounds().Size() * 0.5f;
    ExpectNear(Center(motion.Tick(loopSeconds / 8)), middle + Vector2{half.x * std::sqrt(0.5f), half.y}, "1/8");
    ExpectNear(Center(motion.Tick(loopSeconds / 8)), middle + Vector2{half.x, 0}, "1/4");
    ExpectNear(Center(motion.Tick(loopSeconds / 4)), middle, "1/2");
    ExpectNear(Center(motion.Tick(loopSeconds / 4)), middle - Vector2{half.x, 0}, "3/4");
    ExpectNear(Center(motion.Tick(loopSeconds / 4)), middle, "one loop");
}

// Part 2, the bottom one, has rank 0 and leads, and part 0 has rank 2 and comes last; the slide
// positions in the next test rest on this order.
TEST(WeeklyBossMotionController, FridayRanksTheBottomPartFirst) {
    const auto motion = Motion(Day::Friday);
    // Parts in reading order sit on rows 4, 2 and 0.
    EXPECT_EQ(std::vector<int>(motion.SplitFollowRanks().begin(), motion.SplitFollowRanks().end()),
              (std::vector<int>{2, 1, 0}));
}

// A part's distance is elapsed + 2 − rank, folded over a period of 14. At 12.5 seconds part 2 has
// gone 14.5, half a unit into the next period, so its x is 1. Part 1 has gone 13.5, half a unit
// short of the left end, and is at x 1 too. Part 0 has gone 12.5 and is at x 2.
TEST(WeeklyBossMotionController, FridayPartsSlideAlongTheirRowsAsATriangleWave) {
    struct Case {
        float elapsed;
        float x[3];  // parts 0, 1, 2
    };
    // Lane from 0.5 to 7.5 (span 7); the bottom part leads by one cell per rank and starts two cells in.
    for (const Case c :
         {Case{0.5f, {1, 2, 3}}, Case{7, {7.5f, 6.5f, 5.5f}}, Case{14, {0.5f, 1.5f, 2.5f}}, Case{12.5f, {2, 1, 1}}}) {
        auto motion = Motion(Day::Friday);
        const WeeklyBossMotionFrame& frame = motion.Tick(c.elapsed);
        const std::vector<Vector2> parts = PartCenters(Day::Friday, frame, {1, 1});
        const std::string at = "elapsed " + std::to_string(c.elapsed);
        ExpectNear(parts[0], {c.x[0], 6}, at);
        ExpectNear(parts[1], {c.x[1], 4}, at);
        ExpectNear(parts[2], {c.x[2], 2}, at);
        // The frame's centre moves with the parts, as it is their mean: at 0.5 seconds x is (1 + 2
        // + 3) / 3 = 2.
        ExpectNear(Center(frame), (parts[0] + parts[1] + parts[2]) / 3, at);
    }
}

// The area is one cell wide, so the lane's span is 1 − 1 = 0 and the wave has no period to fold
// over; the parts must rest at 3.5 however much time passes.
TEST(WeeklyBossMotionController, FridayWithoutALaneKeepsEveryPartAtItsLeftEnd) {
    auto motion = Motion(Day::Friday, {3, 0, 1, 8});
    const std::vector<Vector2> parts = PartCenters(Day::Friday, motion.Tick(2.5f), {1, 1});
    ExpectNear(parts[0], {3.5f, 6}, "part 0");
    ExpectNear(parts[1], {3.5f, 4}, "part 1");
    ExpectNear(parts[2], {3.5f, 2}, "part 2");
}

TEST(WeeklyBossMotionController, FridayRowsStayInsideALowArea) {
    // Rows 4 and 0 lie outside three cells of height and are held half a cell inside.
    auto motion = Motion(Day::Friday, {0, 0, 8, 3});
    // The centre is pinned at y 1.5, which would put the outer rows at 3.5 and −0.5.
    const std::vector<Vector2> parts = PartCenters(Day::Friday, motion.Tick(0.5f), {1, 1});
    EXPECT_NEAR(parts[0].y, 2.5f, 1e-4f);
    EXPECT_NEAR(parts[1].y, 1.5f, 1e-4f);
    EXPECT_NEAR(parts[2].y, 0.5f, 1e-4f);
}

// The three days stand for the three patterns. Zero and negative time both leave the frame as it
// was, so a clock that stops or steps back does not move the boss.
TEST(WeeklyBossMotionController, ATickWithoutTimeReturnsThePreviousFrame) {
    for (const Day day : {Day::Monday, Day::Tuesday, Day::Friday}) {
        auto motion = Motion(day);
        const Vector2 before = Center(motion.Current());
        EXPECT_EQ(Center(motion.Tick(0)), before);
        const Vector2 moved = Center(motion.Tick(0.75f));
        EXPECT_NE(moved, before) << static_cast<int>(day);
        EXPECT_EQ(Center(motion.Tick(0)), moved);
        EXPECT_EQ(Center(motion.Tick(-1)), moved);
        EXPECT_EQ(motion.Current().Center.z, 0);
    }
}

TEST(WeeklyBossMotionController, StartsAtTheStartCentreClampedIntoItsBounds) {
    const auto motion = Motion(Day::Sunday, EightCells, {1, 1}, 1, {-20, 30});
    // Sunday's footprint of 3 × 5 cells gives bounds of x 1.5 to 6.5 and y 2.5 to 5.5, so −20 is
    // raised to 1.5 and 30 lowered to 5.5.
    EXPECT_EQ(Center(motion.Current()), (Vector2{1.5f, 5.5f}));
    EXPECT_EQ(motion.Current().PartOffsets.size(), 15u);
}

// The exception's text must be the bare argument name, which tells the cases apart. The direction
// (0.005, 0.005) is not zero but only about 0.007 long, and it is refused as well.
TEST(WeeklyBossMotionController, RefusesArgumentsItCannotMoveWith) {
    struct Case {
        Rect area;
        Vector2 cell;
        float speed;
        Vector2 direction;
        const char* argument;
    };
    for (const Case c :
         {Case{{0, 0, 0, 8}, {1, 1}, 1, {1, 0}, "movementArea"}, Case{{0, 0, 8, -1}, {1, 1}, 1, {1, 0}, "movementArea"},
          Case{EightCells, {0, 1}, 1, {1, 0}, "cellSize"}, Case{EightCells, {1, -1}, 1, {1, 0}, "cellSize"},
          Case{EightCells, {1, 1}, 0, {1, 0}, "cellsPerSecond"},
          Case{EightCells, {1, 1}, 1, {0.005f, 0.005f}, "reflectInitialDirection"}}) {
        try {
            Motion(Day::Monday, c.area, c.cell, c.speed, {4, 4}, c.direction);
            ADD_FAILURE() << c.argument << " accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), c.argument);
        }
    }
    EXPECT_THROW(Motion(static_cast<Day>(9)), std::out_of_range);
}

}  // namespace
}  // namespace quorbit
