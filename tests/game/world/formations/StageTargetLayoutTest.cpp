/*
 * Checks the layout object that turns a stage's configuration into path axes, a start position,
 * line counts and field measures. Configure stores a clamped copy of the settings, while the floor
 * area, the stage start and the screen-safe box are set separately and survive it. The queries
 * combine both kinds of state, so a result can change after either is set. Most tests therefore
 * reuse layout_ and reconfigure it for each case, and those that touch the floor or the box set or
 * clear them again explicitly.
 */
#include "game/world/formations/StageTargetLayoutTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorbit {
namespace {

using engine::NearlyEqual;
using engine::Vector3;

// Without a screen-safe box the across limit is infinite, so it restricts nothing.
TEST_F(StageTargetLayoutTest, ANewLayoutHoldsStageOneAndNothingElse) {
    EXPECT_EQ(layout_.Config().Stage, 1);
    EXPECT_EQ(layout_.Config().TargetCount, 0);
    EXPECT_FALSE(layout_.HasFloorArea());
    EXPECT_TRUE(std::isinf(layout_.SafeAcrossDiameter()));
    // Direction Down, so the default start lies above the origin.
    EXPECT_TRUE(NearlyEqual(layout_.StartPosition(), {0, 5.2f, 0}));
}

// Spacings and the separation are held at 0.1 or more, and counts, jitter, offset and inset at 0
// or more, with at least one grid column. The overlap is a fraction held within 0..1, so it is
// tried from both sides. The stage number passes through unchanged.
TEST_F(StageTargetLayoutTest, ConfigureClampsOutOfRangeValues) {
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, -3);
    config.Stage = 17;
    config.GridColumns = 0;
    config.TargetXSpacing = 0.05f;
    config.TargetYSpacing = -1;
    config.TargetJitterX = -0.2f;
    config.TargetJitterY = -0.3f;
    config.TargetRowOffset = -1;
    config.TargetMinSeparation = 0;
    config.TargetFirstInset = -2;
    config.TargetZoneOverlap = 1.5f;
    config.TargetZoneColumns = 0;
    config.TargetZoneMonsters = -4;
    layout_.Configure(config);

    const StageTargetLayoutConfig& stored = layout_.Config();
    EXPECT_EQ(stored.Stage, 17);
    EXPECT_EQ(stored.TargetCount, 0);
    EXPECT_EQ(stored.GridColumns, 1);
    EXPECT_FLOAT_EQ(stored.TargetXSpacing, 0.1f);
    EXPECT_FLOAT_EQ(stored.TargetYSpacing, 0.1f);
    EXPECT_EQ(stored.TargetJitterX, 0);
    EXPECT_EQ(stored.TargetJitterY, 0);
    EXPECT_EQ(stored.TargetRowOffset, 0);
    EXPECT_FLOAT_EQ(stored.TargetMinSeparation, 0.1f);
    EXPECT_EQ(stored.TargetFirstInset, 0);
    EXPECT_EQ(stored.TargetZoneOverlap, 1);
    EXPECT_EQ(stored.TargetZoneColumns, 0) << "the zone counts are the field's to clamp";
    EXPECT_EQ(stored.TargetZoneMonsters, -4);

    config.TargetZoneOverlap = -0.5f;
    layout_.Configure(config);
    EXPECT_EQ(layout_.Config().TargetZoneOverlap, 0);
}

// The box's first value is half of the room across an upward path, so 3 gives a diameter of 6.
// Clearing the floor also resets its stored extents, and clearing the box makes the diameter
// infinite again.
TEST_F(StageTargetLayoutTest, ConfigureKeepsTheFloorStartAndBox) {
    layout_.SetFloorArea(WideFloor());
    layout_.SetStageStartPosition({1, 2, 0});
    layout_.SetScreenSafeArea(3, 2.5f, 4);
    layout_.Configure(UpwardStage(StageFieldLayout::Column, 4));
    EXPECT_TRUE(layout_.HasFloorArea());
    EXPECT_TRUE(NearlyEqual(layout_.StartPosition(), {1, 2, 0}));
    EXPECT_FLOAT_EQ(layout_.SafeAcrossDiameter(), 6);

    layout_.ClearFloorArea();
    layout_.ClearScreenSafeArea();
    EXPECT_FALSE(layout_.HasFloorArea());
    EXPECT_EQ(layout_.FloorArea().HalfAlong, 0);
    EXPECT_TRUE(std::isinf(layout_.SafeAcrossDiameter()));
}

// The across axis is the path turned a quarter turn counterclockwise, (x, y) to (−y, x), so an
// upward path has its PathRight at −x. Code that offsets targets across the path depends on that
// sign. An unknown direction value is treated as Up.
TEST_F(StageTargetLayoutTest, PathAxesFollowTheDirectionOrTheDiagonal) {
    struct Case {
        StageDirection direction;
        bool diagonal;
        Vector3 path, right;
        bool horizontal;
    };
    const Vector3 diagonal = Vector3{1, 0.45f, 0}.Normalized();
    const Case cases[] = {
        {StageDirection::Up, false, {0, 1, 0}, {-1, 0, 0}, false},
        {StageDirection::Down, false, {0, -1, 0}, {1, 0, 0}, false},
        {StageDirection::Right, false, {1, 0, 0}, {0, 1, 0}, true},
        {StageDirection::Left, false, {-1, 0, 0}, {0, -1, 0}, true},
        {static_cast<StageDirection>(9), false, {0, 1, 0}, {-1, 0, 0}, false},
        {StageDirection::Left, true, diagonal, {-diagonal.y, diagonal.x, 0}, false},
    };
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 4);
        config.Direction = c.direction;
        config.UseDiagonalRightLayout = c.diagonal;
        layout_.Configure(config);
        EXPECT_TRUE(NearlyEqual(layout_.PathDirection(), c.path)) << static_cast<int>(c.direction);
        EXPECT_TRUE(NearlyEqual(layout_.PathRight(), c.right)) << static_cast<int>(c.direction);
        EXPECT_EQ(layout_.HorizontalPath(), c.horizontal) << static_cast<int>(c.direction);
        // This depends on the diagonal flag alone here, so it also holds for the paths running
        // left and right.
        EXPECT_EQ(layout_.WideVerticalLayout(), !c.diagonal);
    }
}

// A column layout uses the stage start, and a start within a tiny distance of zero counts as
// unset, which gives 5.2 behind the origin along the path. The circular layout starts at the
// origin whatever the stage start is. The diagonal one ignores the stage start too and uses the
// floor if there is one, here at x = −12.2, or else a fixed point.
TEST_F(StageTargetLayoutTest, StartPositionByLayout) {
    const MapFloorArea floor({2, 1, 0}, {1, 0, 0}, {0, 1, 0}, 15, 5, 15, 5);
    struct Case {
        StageFieldLayout layout;
        bool diagonal, floor;
        Vector3 stageStart, expected;
    };
    const Case cases[] = {
        {StageFieldLayout::Column, false, false, {}, {0, -5.2f, 0}},
        {StageFieldLayout::Column, false, false, {0, 1e-6f, 0}, {0, -5.2f, 0}},
        {StageFieldLayout::Column, false, true, {3, -4, 0}, {3, -4, 0}},
        {StageFieldLayout::Circular, false, false, {3, -4, 0}, {}},
        {StageFieldLayout::Tree, true, false, {3, -4, 0}, {-3.5f, -3.5f, 0}},
        // 0.8 in from the near end of the floor, on its centre line.
        {StageFieldLayout::Tree, true, true, {3, -4, 0}, {2 - 15 + 0.8f, 1, 0}},
    };
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(c.layout, 4);
        config.UseDiagonalRightLayout = c.diagonal;
        layout_.Configure(config);
        // The start and the floor outlive Configure, so each case has to set or clear them or it
        // would inherit those of the case before.
        layout_.SetStageStartPosition(c.stageStart);
        if (c.floor)
            layout_.SetFloorArea(floor);
        else
            layout_.ClearFloorArea();
        EXPECT_TRUE(NearlyEqual(layout_.StartPosition(), c.expected))
            << static_cast<int>(c.layout) << " diagonal " << c.diagonal << " floor " << c.floor;
    }
}

// The offset and the jitter are each capped at 8 % of the half across: 2.5 × 0.08 = 0.2, below the
// configured 0.35 and 0.3. The cap exists only while a box is set.
TEST_F(StageTargetLayoutTest, ScreenSafeBoxCapsTheRowOffsetAndJitterAndNarrowsSpacing) {
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 10);
    config.TargetRowOffset = 0.35f;
    config.TargetJitterX = 0.3f;
    layout_.Configure(config);
    EXPECT_FLOAT_EQ(layout_.EffectiveRowOffset(), 0.35f);
    EXPECT_FLOAT_EQ(layout_.EffectiveTargetJitterX(), 0.3f);

    // A zero half width leaves the box unset.
    layout_.SetScreenSafeArea(5, 0, 3);
    EXPECT_FLOAT_EQ(layout_.AcrossSpacing(0.75f, 5), 0.75f);
    EXPECT_TRUE(std::isinf(layout_.SafeAcrossDiameter()));
    EXPECT_FLOAT_EQ(layout_.EffectiveRowOffset(), 0.35f);

    layout_.SetScreenSafeArea(2.5f, 4, 6);
    EXPECT_FLOAT_EQ(layout_.EffectiveRowOffset(), 0.2f);
    EXPECT_FLOAT_EQ(layout_.EffectiveTargetJitterX(), 0.2f);

    struct Case {
        float halfAcross, desired;
        int count;
        float expected;
    };
    // Free width = 2 × half across − (0.9 + 2 × capped jitter + 2 × capped offset), at least 0.1; the
    // cap is 8 % of the half across.
    const Case cases[] = {
        {2.5f, 0.75f, 5, 0.75f},     // free 3.3, 0.825 per gap
        {2.5f, 2, 5, 0.825f},        //
        {2.5f, 2, 1, 2},             // a single target needs no spacing
        {1, 0.75f, 4, 0.26f},        // free 0.78
        {0.5f, 0.75f, 4, 0.1f / 3},  // free width below 0.1
    };
    for (const Case& c : cases) {
        layout_.SetScreenSafeArea(c.halfAcross, 4, 6);
        EXPECT_NEAR(layout_.AcrossSpacing(c.desired, c.count), c.expected, 1e-5f) << c.halfAcross << ", " << c.count;
    }
}

// The boss is left out of the count, and a field without other targets still has one line. The
// grid and the zones round up, so 11 targets in rows of 5 make 3 lines. Loose rows hold 3, 4, 3
// and so on: 11 targets leave one over after 3 + 4 + 3 and need a fourth row.
TEST_F(StageTargetLayoutTest, LineCountsByLayout) {
    struct Case {
        int targets;
        bool boss;
        int columns;
        bool looseRows, zones;
        int lines;
    };
    const Case cases[] = {
        {11, false, 5, false, false, 3}, {10, false, 5, false, false, 2}, {0, false, 5, false, false, 1},
        {10, false, 5, true, false, 3},                                   // rows of 3, 4 and 3
        {11, false, 5, true, false, 4},  {10, false, 3, true, false, 4},  // no row holds more than the columns
        {5, false, 2, true, false, 3},   {1, true, 5, true, false, 1},    {0, false, 5, true, false, 1},
        {12, false, 5, false, true, 3},  {13, true, 5, false, true, 3},   {0, false, 5, false, true, 1},
    };
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, c.targets);
        config.HasBoss = c.boss;
        config.GridColumns = c.columns;
        config.UseLooseRows = c.looseRows;
        config.UseTargetZones = c.zones;
        layout_.Configure(config);
        EXPECT_EQ(layout_.VerticalLineCount(), c.lines)
            << c.targets << " targets, " << c.columns << " columns, loose " << c.looseRows << ", zones " << c.zones;
    }
}

TEST_F(StageTargetLayoutTest, StreamRowsHoldTheRemainderLast) {
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 12);
    config.UseTargetZones = true;
    layout_.Configure(config);
    const int expected[] = {5, 5, 2, 1};
    // The 12 targets fill rows of 5, 5 and 2. Row 3 lies past the end and still reports 1, not 0,
    // so the number can't be used to detect the last row.
    for (int row = 0; row < 4; ++row) EXPECT_EQ(layout_.StreamRowMonsterCount(row), expected[row]) << row;
}

// A boss with no other targets takes the place of the first line and adds none. With ten others it
// stands one line beyond their two, at 9.5 + 2 × 1.05 = 11.6.
TEST_F(StageTargetLayoutTest, ALoneBossStandsAtTheFirstInset) {
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 1);
    config.HasBoss = true;
    layout_.Configure(config);
    EXPECT_EQ(layout_.NonBossTargetCount(), 0);
    EXPECT_EQ(layout_.BossLineExtra(), 0);
    EXPECT_FLOAT_EQ(layout_.VerticalBossAlong(), 9.5f);

    config.TargetCount = 11;
    layout_.Configure(config);
    EXPECT_EQ(layout_.NonBossTargetCount(), 10);
    EXPECT_EQ(layout_.BossLineExtra(), 1);
    EXPECT_FLOAT_EQ(layout_.VerticalBossAlong(), 9.5f + 2 * 1.05f);
}

// The content length and width are those of the upright grid even with the diagonal flag set, so
// the diagonal cases repeat 12.8 and 4.8. FieldSpan is the measure that follows the actual layout.
TEST_F(StageTargetLayoutTest, FieldMeasuresByLayout) {
    struct Case {
        const char* name;
        StageFieldLayout layout;
        bool diagonal, zones, boss;
        int targets;
        float length, width, span;
    };
    const Case cases[] = {
        // Two lines 1.05 apart from 9.5, the boss one line beyond, 1.2 past it; 0.9 + 4 × 0.75 + 2 × 0.45 wide.
        {"grid with boss", StageFieldLayout::Column, false, false, true, 11, 12.8f, 4.8f, 12.8f},
        {"grid", StageFieldLayout::Column, false, false, false, 10, 11.75f, 4.8f, 11.75f},
        // Rows 1.55 apart, the boss 1.4 rows beyond; 0.9 + 4 × 1.45 + 2 × 0.18 + 2 × 0.45 wide.
        {"stream with boss", StageFieldLayout::Column, false, true, true, 13, 15.97f, 7.96f, 15.97f},
        {"spiral", StageFieldLayout::Circular, false, false, false, 10, 11.75f, 4.8f, 12},
        {"spiral on the diagonal", StageFieldLayout::Circular, true, false, false, 10, 11.75f, 4.8f, 12},
        // 20 lines, one more for the boss, 1.05 apart.
        {"diagonal with boss", StageFieldLayout::Tree, true, false, true, 11, 12.8f, 4.8f, 21.0f},
        {"diagonal", StageFieldLayout::Tree, true, false, false, 10, 11.75f, 4.8f, 19.95f},
    };
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(c.layout, c.targets);
        config.UseDiagonalRightLayout = c.diagonal;
        config.UseTargetZones = c.zones;
        config.HasBoss = c.boss;
        layout_.Configure(config);
        EXPECT_NEAR(layout_.VerticalContentLength(), c.length, 1e-4f) << c.name;
        EXPECT_NEAR(layout_.VerticalContentWidth(), c.width, 1e-4f) << c.name;
        EXPECT_NEAR(layout_.FieldSpan(), c.span, 1e-4f) << c.name;
    }

    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Tree, 11);
    config.UseDiagonalRightLayout = true;
    config.HasBoss = true;
    config.TargetXSpacing = 1.2f;
    layout_.Configure(config);
    // The boss adds a twentieth gap to the 19 between the 20 lines, so the width is 2.4 + 24 + 1.2
    // = 27.6. When the boss is the only target that gap is dropped and the width is 26.4.
    EXPECT_NEAR(layout_.DiagonalContentWidth(), 2.4f + 1.2f * 20 + 1.2f, 1e-4f);
    EXPECT_NEAR(layout_.DiagonalContentHeight(), 0.9f + 0.75f * 9 + 0.9f, 1e-4f);
    config.TargetCount = 1;  // the boss alone adds no line
    layout_.Configure(config);
    EXPECT_NEAR(layout_.DiagonalContentWidth(), 2.4f + 1.2f * 19 + 1.2f, 1e-4f);
}

}  // namespace
}  // namespace quorbit
