/*
 * Configures a StageTargetLayout, asks it for target positions by index and compares them with
 * values worked out from the stage config and the tuning. A test sets any tuning or floor it
 * needs, calls Configure and then TargetPosition; AlongOf and AcrossOf turn a point into distances
 * along and across the path, measured from the start. The layout keeps a resolved position until
 * the next Configure, so the order of requests matters and a changed config needs a new Configure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/formations/StageTargetLayoutTest.h"

namespace quorbit {
namespace {

using engine::NearlyEqual;
using engine::Vector3;

class StageTargetPositionsTest : public StageTargetLayoutTest {
protected:
    // The ascending order matters: a request for a later index fills the skipped ones with copies
    // of its own position, so starting at the end would make the whole range one point. An empty
    // range gives an empty list.
    std::vector<Vector3> Positions(int first, int last) {
        std::vector<Vector3> positions;
        for (int i = first; i <= last; ++i) positions.push_back(layout_.TargetPosition(i, false));
        return positions;
    }
    // Lines hand out their slots in a permuted order, so the values are sorted before steps
    // between neighbours are measured. A caller that takes front or back needs at least one
    // position.
    std::vector<float> SortedAcross(const std::vector<Vector3>& positions) const {
        std::vector<float> across;
        for (const Vector3& p : positions) across.push_back(AcrossOf(p));
        std::sort(across.begin(), across.end());
        return across;
    }
};

TEST_F(StageTargetPositionsTest, SpiralTargetsWindOutFromTheOrigin) {
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 10));
    // The radius is 11 × √((i + 0.5) / 10) and each index turns on by about 137.5°: index 0 stands
    // at 11 × √0.05 = 2.46 on the x axis, index 1 at radius 4.26, index 2 at 5.5.
    const Vector3 expected[] = {{2.4597f, 0, 0}, {-3.1414f, 2.8778f, 0}, {0.4808f, -5.4789f, 0}};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(i, false), expected[i], 1e-3f)) << i;
    // Past the target count the spiral goes on outwards.
    EXPECT_GT(layout_.TargetPosition(15, false).Magnitude(), 11);

    // No target count is treated as one.
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 0));
    // With a count of zero taken as one, the half step gives 11 × √(0.5 / 1) = 7.78; dividing by
    // the zero itself would leave no finite radius.
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(0, false), {11 * std::sqrt(0.5f), 0, 0}, 1e-4f));
}

TEST_F(StageTargetPositionsTest, CircularBossStandsInsideTheArenaAndTakesNoPlace) {
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 10));
    // Asked for before any ordinary target. Had the boss been stored under index 9, indices 0 to 8
    // would have become copies of it and the last check would miss 2.4597.
    const Vector3 boss = layout_.TargetPosition(9, true);
    EXPECT_LE(boss.Magnitude(), 11.0f);
    EXPECT_EQ(layout_.TargetPosition(9, true), boss);
    StageTargetLayout other;
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Circular, 10);
    config.Stage = 2;
    other.Configure(config);
    EXPECT_NE(other.TargetPosition(9, true), boss);
    // Asked for first, the boss leaves the first target alone.
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(0, false), {2.4597f, 0, 0}, 1e-3f));
}

TEST_F(StageTargetPositionsTest, StepPathPlacesTargetsByLayoutWithoutAFloor) {
    struct Case {
        StageFieldLayout layout;
        std::vector<float> across;
    };
    const Case cases[] = {
        {StageFieldLayout::Tree, {-1.6f, -0.8f, 0, 0.8f, 1.6f, -1.6f}},
        {StageFieldLayout::Scattered, {0, 1.4875f, -0.3833f, -1.3887f}},
        {StageFieldLayout::Column, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(c.layout, 10);
        // Neighbouring indices are at least 1.2 apart along the path, more than the 0.9 minimum,
        // so separation is on but moves none of these points.
        config.TargetMinSeparation = 0.9f;
        layout_.Configure(config);
        for (std::size_t i = 0; i < c.across.size(); ++i) {
            const Vector3 p = layout_.TargetPosition(static_cast<int>(i), false);
            EXPECT_NEAR(AcrossOf(p), c.across[i], 1e-4f) << static_cast<int>(c.layout) << " target " << i;
            EXPECT_NEAR(AlongOf(p), 1.2f * static_cast<float>(i + 1), 1e-4f)
                << static_cast<int>(c.layout) << " target " << i;
        }
    }
}

TEST_F(StageTargetPositionsTest, BossWithoutAFloor) {
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Tree, 11);
    config.HasBoss = true;
    layout_.Configure(config);
    const Vector3 boss = layout_.TargetPosition(10, true);
    EXPECT_NEAR(AlongOf(boss), 9.5f + 2 * 1.05f, 1e-4f);
    EXPECT_NEAR(AcrossOf(boss), 0, 1e-5f);

    // On the diagonal the boss takes the step-path point of its index, unseparated and unstored.
    config.UseDiagonalRightLayout = true;
    layout_.Configure(config);
    const Vector3 d = Vector3{1, 0.45f, 0}.Normalized();
    const Vector3 expected = Vector3{-3.5f, -3.5f, 0} + d * 1.2f + Vector3{-d.y, d.x, 0} * -1.6f;
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(0, true), expected));
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(0, false), expected));
}

TEST_F(StageTargetPositionsTest, VerticalGridPermutesEachLineAcrossItsSlots) {
    layout_.SetFloorArea(WideFloor());
    layout_.Configure(UpwardStage(StageFieldLayout::Column, 10));
    // Line 0 takes slots 2, 0, 3, 1, 4 of −1.5 .. 1.5; line 1 slots 1, 4, 2, 0, 3.
    const float across[] = {0, -1.5f, 0.75f, -0.75f, 1.5f, -0.75f, 1.5f, 0, -1.5f, 0.75f};
    for (int i = 0; i < 10; ++i) {
        const Vector3 p = layout_.TargetPosition(i, false);
        EXPECT_NEAR(AcrossOf(p), across[i], 1e-4f) << i;
        EXPECT_NEAR(AlongOf(p), 9.5f + (i < 5 ? 0 : 1.05f), 1e-4f) << i;
    }
    // Indices past the count go on with further lines.
    EXPECT_NEAR(AlongOf(layout_.TargetPosition(12, false)), 9.5f + 2 * 1.05f, 1e-4f);
}

TEST_F(StageTargetPositionsTest, RowOffsetShiftsLinesToAlternateSides) {
    struct Case {
        bool box;
        float shift;
    };
    const Case cases[] = {{false, 0.35f}, {true, 0.2f}};  // the box caps it at 8 % of its half across
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 4);
        config.GridColumns = 1;
        config.TargetRowOffset = 0.35f;
        layout_.SetFloorArea(WideFloor());
        if (c.box)
            layout_.SetScreenSafeArea(2.5f, 4, 40);
        else
            layout_.ClearScreenSafeArea();
        layout_.Configure(config);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(AcrossOf(layout_.TargetPosition(i, false)), i % 2 == 0 ? -c.shift : c.shift, 1e-4f)
                << "box " << c.box << " line " << i;
        }
    }
}

TEST_F(StageTargetPositionsTest, LooseRowsNarrowTheirSpacingByRowSize) {
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 10);
    config.UseLooseRows = true;
    config.TargetYSpacing = 1;
    config.TargetXSpacing = 2;
    layout_.SetFloorArea(WideFloor());
    layout_.Configure(config);

    struct Case {
        int first, last;
        float step;
    };
    // Ten targets split into rows of 3, 4 and 3; with a Y spacing of 1 the slots are 0.72 apart in
    // a row of three and 0.86 in a row of four.
    const Case rows[] = {{0, 2, 0.72f}, {3, 6, 0.86f}, {7, 9, 0.72f}};
    for (int row = 0; row < 3; ++row) {
        const std::vector<Vector3> positions = Positions(rows[row].first, rows[row].last);
        const std::vector<float> across = SortedAcross(positions);
        // The whole row shifts sideways by at most 0.22 spacing; the slots keep their steps.
        const float centre = (across.front() + across.back()) * 0.5f;
        EXPECT_LE(std::fabs(centre), 0.22f + 1e-4f) << row;
        for (std::size_t k = 1; k < across.size(); ++k)
            EXPECT_NEAR(across[k] - across[k - 1], rows[row].step, 1e-4f) << row;
        for (const Vector3& p : positions) EXPECT_NEAR(AlongOf(p), 9.5f + 2.0f * static_cast<float>(row), 1e-4f) << row;
    }
}

TEST_F(StageTargetPositionsTest, StreamRowsFillColumnsInOrderAndAlternateTheirShift) {
    UseLayoutTuning(R"("_defaultStreamColumnJitter": 0, "_defaultStreamRowJitter": 0)");
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 12);
    config.UseTargetZones = true;
    layout_.SetFloorArea(WideFloor());
    layout_.Configure(config);
    // The default column spacing. A row's shift is 0.18 × 1.45 = 0.261, so index 0 stands at −2.9
    // − 0.261 = −3.161, and index 10, in the last row of two, at −0.725 − 0.261 = −0.986.
    const float s = 1.45f;
    struct Case {
        int index;
        float across, along;
    };
    const Case cases[] = {
        {0, -2 * s - 0.18f * s, 9.5f},
        {4, 2 * s - 0.18f * s, 9.5f},
        {5, -2 * s + 0.18f * s, 9.5f + 1.55f},  // odd rows shift the other way
        {10, -0.5f * s - 0.18f * s, 9.5f + 3.1f},
        {11, 0.5f * s - 0.18f * s, 9.5f + 3.1f},
    };
    for (const Case& c : cases) {
        const Vector3 p = layout_.TargetPosition(c.index, false);
        EXPECT_NEAR(AcrossOf(p), c.across, 1e-4f) << c.index;
        EXPECT_NEAR(AlongOf(p), c.along, 1e-4f) << c.index;
    }

    // A row of one target stands on the centre line.
    config.TargetCount = 11;
    layout_.Configure(config);
    // Row 2 is an even row and would shift by −0.261, but a row of one is left unshifted.
    EXPECT_NEAR(AcrossOf(layout_.TargetPosition(10, false)), 0, 1e-5f);
}

TEST_F(StageTargetPositionsTest, StreamTargetsAreNeverPushedApart) {
    UseLayoutTuning(
        R"("_defaultStreamColumnSpacing": 0.1, "_defaultStreamColumnJitter": 0, "_defaultStreamRowJitter": 0)");
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 5);
    config.UseTargetZones = true;
    config.TargetMinSeparation = 0.9f;
    layout_.SetFloorArea(WideFloor());
    layout_.Configure(config);
    // The spacing of 0.1 is far below the 0.9 minimum, which would push the second target away if
    // stream rows on a floor were separated at all.
    EXPECT_NEAR(Vector3::Distance(layout_.TargetPosition(0, false), layout_.TargetPosition(1, false)), 0.1f, 1e-4f);
}

TEST_F(StageTargetPositionsTest, DiagonalLinesRunAcrossTheFloor) {
    const Vector3 along = Vector3{1, 0.45f, 0}.Normalized();
    const Vector3 across{-along.y, along.x, 0};
    const MapFloorArea floor({4, 2, 0}, along, across, 15, 6, 15, 6);
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Tree, 21);
    config.UseDiagonalRightLayout = true;
    config.HasBoss = true;
    config.TargetXSpacing = 1.2f;
    layout_.SetFloorArea(floor);
    layout_.Configure(config);

    for (int line = 0; line < 2; ++line) {
        std::vector<float> slots;
        for (int i = line * 10; i < line * 10 + 10; ++i) {
            const Vector3 local = layout_.TargetPosition(i, false) - floor.Origin;
            EXPECT_NEAR(Vector3::Dot(local, along), 2.4f - 15 + 1.2f * static_cast<float>(line), 1e-4f) << i;
            // Turns the across distance into a slot number: ten slots 0.75 apart centred on 0 run
            // from −3.375 to 3.375, which maps to 0 to 9.
            slots.push_back(Vector3::Dot(local, across) / 0.75f + 4.5f);
        }
        std::sort(slots.begin(), slots.end());
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(slots[static_cast<std::size_t>(k)], static_cast<float>(k), 1e-3f) << line;
    }

    // One X spacing beyond the last of 20 lines: min(15 − 1.2, 2.4 − 15 + 1.2 × 20) = 11.4.
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(20, true), floor.LocalToWorld(11.4f, 0)));
    // Near the far end the boss keeps the last inset.
    config.TargetXSpacing = 1.4f;
    layout_.Configure(config);
    // Here 2.4 − 15 + 1.4 × 20 = 15.4 lies beyond the floor, so the far limit of 15 − 1.2 = 13.8
    // holds.
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(20, true), floor.LocalToWorld(13.8f, 0)));
}

}  // namespace
}  // namespace quorbit
