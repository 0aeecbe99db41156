/*
 * Checks the queries that turn world positions into columns, rows and distances in cells. A
 * capture call stores a grid in static state, the queries then read it, and Reset clears it, so
 * what a query answers depends on the last capture. The spread fan is captured separately but is
 * cleared by the same Reset. Failing queries still write defined values to most of the outputs
 * checked here, and the tests fill those outputs with other values first to show it.
 */
#include "world/formations/FormationCellGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using Geometry = FormationCellGeometry;

// Three columns at x −2, 0, 2 and two rows at y 0.5, 1.5: cells 2 wide and 1 high about (0, 1).
class FormationCellGeometryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The grid is static, so it is captured afresh for each test; a test that resets or
        // replaces it does not affect the next one.
        Geometry::CaptureWorldGrid({0, 1}, 3, 2, 2, 1);
    }
};

TEST_F(FormationCellGeometryTest, WithoutAGridEveryQueryAnswersNoGeometry) {
    Geometry::Reset();
    EXPECT_TRUE(Geometry::ColumnCenters().empty());
    EXPECT_TRUE(Geometry::RowCenters().empty());
    EXPECT_EQ(Geometry::CellWidth(), 0);
    EXPECT_EQ(Geometry::AreaEffectCellHeight(), 0);
    // The starting values differ from the expected ones, so the checks below prove that a failed
    // query overwrites its output: the column becomes -1 and the positions fall back to the x
    // passed in.
    float a = 9, b = 9;
    int column = 9;
    bool within = true;
    EXPECT_FALSE(Geometry::TryResolveCellSize(a, b));
    EXPECT_FALSE(Geometry::TryResolveColumn(1.5f, column, a));
    EXPECT_EQ(column, -1);
    EXPECT_EQ(a, 1.5f);
    EXPECT_FALSE(Geometry::TryResolveColumnBounds(1.5f, a, b));
    EXPECT_EQ(b, 1.5f);
    EXPECT_FALSE(Geometry::TryResolveSharedColumnTargetX(1, 2, a));
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(Geometry::TryIsWithinOrthogonalCellRange({}, {}, 1, within));
    EXPECT_FALSE(within);
    EXPECT_EQ(Geometry::ClosestColumn(5), 0);
    EXPECT_EQ(Geometry::AreaEffectContactRadius(1), 0);
    // Without cells to measure by, neither the range of 2 nor the target radius of 1 counts: a
    // target at the very same point is in range, and one 0.1 away is not.
    EXPECT_TRUE(Geometry::IsWithinAreaEffectCellRange({1, 1, 0}, {1, 1, 0}, 2, 1));
    EXPECT_FALSE(Geometry::IsWithinAreaEffectCellRange({0, 0, 0}, {0.1f, 0, 0}, 2, 1));
}

TEST_F(FormationCellGeometryTest, AreaEffectsReachTheNeighbouringCells) {
    float radius = 0;
    // Far edges of the orthogonal neighbours: max(2 + 1, 1 + 0.5); far corner of a diagonal one.
    ASSERT_TRUE(Geometry::TryResolveAreaEffectRadius(WeaponType::Missile, radius));
    EXPECT_FLOAT_EQ(radius, 3);
    ASSERT_TRUE(Geometry::TryResolveAreaEffectRadius(WeaponType::Explode, radius));
    EXPECT_FLOAT_EQ(radius, std::sqrt(9 + 2.25f));
    engine::Vector2 half;
    // The argument is a number of cells and is scaled by each axis's step: 1.5 × 2 = 3 across and
    // 1.5 × 1 = 1.5 up.
    ASSERT_TRUE(Geometry::TryResolveAreaEffectHalfExtents(1.5f, half));
    EXPECT_EQ(half, (engine::Vector2{3, 1.5f}));
    EXPECT_FALSE(Geometry::TryResolveAreaEffectHalfExtents(-1, half));

    // A target counts for at most 0.28 of the smaller step: 0.28 units here.
    struct Case {
        engine::Vector3 target;
        float targetRadius;
        bool rectangle, diamond;
    };
    const Case cases[] = {
        {{2, 1, 0}, 0, true, true},        // one cell across
        {{2, 2, 0}, 0, true, false},       // diagonal: in the rectangle, two steps in the diamond
        {{2.2f, 1, 0}, 0.5f, true, true},  // 0.2 beyond, within the 0.28 of the target
        // 0.3 beyond: outside the rectangle, but the diamond counts the radius in cells of the smaller step.
        {{2.3f, 1, 0}, 0.5f, false, true},
        {{0, 2.3f, 0}, 0.1f, false, false},
    };
    for (const Case& c : cases) {
        // The label packs both coordinates into one number that differs for each case: (2.2, 1)
        // shows as 23 and (2.3, 1) as 24.
        SCOPED_TRACE(c.target.x * 10 + c.target.y);
        // The rectangle compares each axis in world units: 2.3 is more than 1 × 2 + 0.28, so that
        // target is out.
        EXPECT_EQ(Geometry::IsWithinAreaEffectCellRange({0, 1, 0}, c.target, 1, c.targetRadius), c.rectangle);
        // The diamond adds up cells over both axes: 2.3 / 2 = 1.15 cells is within 1 + 0.28 / 1 =
        // 1.28. For the last target, 1.3 cells up exceeds 1 + 0.1, as its radius is below the cap.
        EXPECT_EQ(Geometry::IsWithinOrthogonalAreaEffectCellRange({0, 1, 0}, c.target, 1, c.targetRadius), c.diamond);
    }
}

TEST_F(FormationCellGeometryTest, ColumnsHoldTheXWithinHalfACell) {
    struct Case {
        float x;
        bool found;
        int column;
        float centerX;
    };
    const Case cases[] = {
        {-1, true, 0, -2},   // exactly between two centres: the left one
        {0.4f, true, 1, 0},  //
        {3.0f, true, 2, 2},  // the outer edge
        {3.01f, false, -1, 3.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int column = 9;
        float centerX = 9;
        EXPECT_EQ(Geometry::TryResolveColumn(c.x, column, centerX), c.found);
        EXPECT_EQ(column, c.column);
        EXPECT_FLOAT_EQ(centerX, c.centerX);
        float minX = 9, maxX = 9;
        EXPECT_EQ(Geometry::TryResolveColumnBounds(c.x, minX, maxX), c.found);
        // Bounds lie half a cell, here 1, to each side of the centre. When no column holds x, both
        // bounds collapse to x itself.
        EXPECT_FLOAT_EQ(minX, c.found ? c.centerX - 1 : c.x);
        EXPECT_FLOAT_EQ(maxX, c.found ? c.centerX + 1 : c.x);
    }
    EXPECT_EQ(Geometry::ClosestColumn(-1), 0);
    EXPECT_EQ(Geometry::ClosestColumn(1), 1);

    float corrected = 0;
    // Both positions must fall in the same column. Here 1.5 and 2.7 both lie in the one from 1 to
    // 3, so the target's x is taken; otherwise the first x comes back unchanged.
    EXPECT_TRUE(Geometry::TryResolveSharedColumnTargetX(1.5f, 2.7f, corrected));
    EXPECT_FLOAT_EQ(corrected, 2.7f);
    EXPECT_FALSE(Geometry::TryResolveSharedColumnTargetX(0.5f, 1.5f, corrected));  // neighbouring columns
    EXPECT_FLOAT_EQ(corrected, 0.5f);
    EXPECT_FALSE(Geometry::TryResolveSharedColumnTargetX(2, 3.5f, corrected));  // the target beyond the grid
}

TEST_F(FormationCellGeometryTest, CellRangesCountCellsOnBothAxesOrAlongThem) {
    bool within = false;
    // Steps on both axes are added: one column and one row make 2, which is still in range. The
    // next target is two columns and one row away, so 3 exceeds 2.
    ASSERT_TRUE(Geometry::TryIsWithinOrthogonalCellRange({-2, 0.5f, 0}, {0, 1.5f, 0}, 2, within));
    EXPECT_TRUE(within);
    ASSERT_TRUE(Geometry::TryIsWithinOrthogonalCellRange({-2, 0.5f, 0}, {2, 1.5f, 0}, 2, within));
    EXPECT_FALSE(within);
    ASSERT_TRUE(Geometry::TryIsWithinOrthogonalCellRange({-2, 0.5f, 0}, {9, 9, 0}, 3, within));
    EXPECT_TRUE(within);  // beyond the grid counts from its nearest cell
    ASSERT_TRUE(Geometry::TryIsWithinCellRange({0, 1, 0}, {2.2f, 2.1f, 0}, 1, 0.2f, within));
    EXPECT_TRUE(within);  // 2 + 0.2 across, 1 + 0.2 along
    ASSERT_TRUE(Geometry::TryIsWithinCellRange({0, 1, 0}, {2.2f, 2.3f, 0}, 1, 0.2f, within));
    EXPECT_FALSE(within);
    float width = 0, height = 0;
    ASSERT_TRUE(Geometry::TryResolveCellSize(width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(Geometry::AreaEffectCellWidth(), 2);
}

TEST_F(FormationCellGeometryTest, TheSpreadFanNeedsAColumnStepAndADistance) {
    struct Case {
        float columnStep, forwardDistance;
        bool ready;
    };
    const Case cases[] = {{0, 5, false}, {1, 0, false}, {-1, 5, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columnStep * 10 + c.forwardDistance);
        // Both values must be above zero. The last case, 1 and 1, stays captured after the loop,
        // and the aims below depend on it, so it has to remain last.
        Geometry::CaptureSpreadFan(c.columnStep, c.forwardDistance);
        EXPECT_EQ(Geometry::SpreadFanReady(), c.ready);
    }
    // 45 degrees each column over a distance of 1; a positive offset turns towards +x.
    engine::Vector3 aim;
    // The second argument is a direction, not a point: (0, 3, 0) turned by 2 × 45 degrees becomes
    // (1, 0, 0), and adding the origin (1, 0, 0) gives (2, 0, 0). The angle grows evenly with the
    // offset.
    ASSERT_TRUE(Geometry::TryResolveSpreadFan({1, 0, 0}, {0, 3, 0}, 2, aim));
    EXPECT_TRUE(engine::NearlyEqual(aim, {2, 0, 0}));
    ASSERT_TRUE(Geometry::TryResolveSpreadFan({0, 0, 0}, {0.01f, 0, 0}, -1, aim));  // too short: up
    EXPECT_TRUE(engine::NearlyEqual(aim, {-std::sqrt(0.5f), std::sqrt(0.5f), 0}));
    Geometry::Reset();
    EXPECT_FALSE(Geometry::SpreadFanReady());
}

TEST_F(FormationCellGeometryTest, AnOpenFieldGridHasSquareCellsOfTheShorterFit) {
    engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({1, 2, -10});
    camera.orthographic = true;
    camera.orthographicSize = 8;
    camera.SetAspect(0.5f);                                          // 8 by 16 world units
    // The x span runs from 1.5 back to 0 and still covers the full view width. A row count of 0
    // gives one row, and the cell takes the smaller of 4 and 8 on both axes. Around the camera's x
    // of 1, the columns stand at 1 - 2 = -1 and 1 + 2 = 3.
    Geometry::CaptureGrid(&camera, 1.5f, 0, 0.25f, 0.75f, 2, 0, 0);  // 8 wide, 8 high: cells of 4 by 8
    ASSERT_EQ(Geometry::ColumnCenters().size(), 2u);
    ASSERT_EQ(Geometry::RowCenters().size(), 1u);
    EXPECT_FLOAT_EQ(Geometry::CellWidth(), 4);
    EXPECT_FLOAT_EQ(Geometry::CellHeight(), 4);
    EXPECT_FLOAT_EQ(Geometry::ColumnCenters()[0], -1);
    EXPECT_FLOAT_EQ(Geometry::RowCenters()[0], 2);
    // A null camera leaves the last captured grid in place, so the count is still 2 and not the 5
    // asked for.
    Geometry::CaptureGrid(nullptr, 0, 1, 0, 1, 5, 5, 0);
    EXPECT_EQ(Geometry::ColumnCenters().size(), 2u);  // unchanged
}

}  // namespace
}  // namespace quorbit
