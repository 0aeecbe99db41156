/*
 * Puts targets into a SpatialTargetGrid and checks which ones its circle, line and ray queries
 * list. Add collects the targets and their shapes, Rebuild hands both to the grid, and the queries
 * then answer from the cells laid at that moment, so Rebuild has to come before a query and again
 * after a move. A query returns candidates, the targets in the cells its box meets, not exact
 * hits, and leaves out those broken since the rebuild. The order of the list, column first and
 * then row, is part of the expected values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "world/combat/CircleCombatHitShape.h"
#include "world/targets/SpatialTargetGrid.h"

namespace quorbit {

// Sets the query stamp, so the wrap is reached without two billion queries.
struct SpatialTargetGridProbe {
    static void SetQueryMark(SpatialTargetGrid& grid, std::int32_t mark) { grid.queryMark_ = mark; }
};

namespace {

using Candidates = std::vector<TargetModel*>;

// Targets in a grid of cell size 2.5; each either without a shape (bucketed by its position) or with one.
class SpatialTargetGridTest : public ::testing::Test {
protected:
    // owned_ keeps every target alive to the end of the test, so the raw pointers in targets_,
    // shapes_ and the grid stay valid while queries run.
    TargetModel* Add(engine::Vector3 position, float shapeRadius = 0) {
        owned_.push_back(std::make_shared<TargetModel>(BigNumber::One, position));
        TargetModel* target = owned_.back().get();
        targets_.push_back(target);
        if (shapeRadius > 0) shapes_[target] = std::make_shared<CircleCombatHitShape>(position.XY(), shapeRadius);
        return target;
    }
    void Rebuild() { grid_.Rebuild(targets_, shapes_); }

    SpatialTargetGrid grid_{2.5f};
    std::vector<std::shared_ptr<TargetModel>> owned_;
    std::vector<TargetModel*> targets_;
    TargetHitShapes shapes_;
};

TEST_F(SpatialTargetGridTest, CircleQueriesVisitTheCellBoxColumnByColumn) {
    // One target at the centre of every cell from (-2, -2) to (1, 1), added row by row.
    std::vector<std::vector<TargetModel*>> atCell(4, std::vector<TargetModel*>(4));
    for (int y = -2; y <= 1; ++y) {
        for (int x = -2; x <= 1; ++x) atCell[x + 2][y + 2] = Add({(x + 0.5f) * 2.5f, (y + 0.5f) * 2.5f, 0});
    }
    Rebuild();
    const auto cell = [&](int x, int y) { return atCell[x + 2][y + 2]; };
    // The box −1..1 spans cells −1 and 0 on both axes, and the column is the outer loop: (−1, 0)
    // comes before (0, −1).
    EXPECT_EQ(grid_.QueryCircle({0, 0}, 1), (Candidates{cell(-1, -1), cell(-1, 0), cell(0, -1), cell(0, 0)}));
    EXPECT_EQ(grid_.QueryCircle({1.2f, 1.2f}, 1), (Candidates{cell(0, 0)}));
    EXPECT_EQ(grid_.QueryLine({-1, -1}, {0.8f, 0.4f}, 5, 0.2f),  // to (3, 1), grown to x -1.2..3.2, y -1.2..1.2
              (Candidates{cell(-1, -1), cell(-1, 0), cell(0, -1), cell(0, 0), cell(1, -1), cell(1, 0)}));
    // A cell's lower edge belongs to it, below zero too.
    EXPECT_EQ(grid_.QueryCircle({-2.5f, -2.5f}, 0), (Candidates{cell(-1, -1)}));
    // Cells come from rounding down, not towards zero: −2.5001 / 2.5 lies just under −1 and gives
    // cell −2.
    EXPECT_EQ(grid_.QueryCircle({-2.5001f, 0}, 0), (Candidates{cell(-2, 0)}));
    // Beyond the targets but inside a filled cell the cell is still listed; a cell further out is empty.
    EXPECT_EQ(grid_.QueryCircle({4.9f, 4.9f}, 0), (Candidates{cell(1, 1)}));
    EXPECT_EQ(grid_.QueryCircle({-4.9f, -4.9f}, 0), (Candidates{cell(-2, -2)}));
    EXPECT_TRUE(grid_.QueryCircle({5.1f, 0}, 0).empty());
    // A box far larger than the field costs no more than the field.
    EXPECT_EQ(grid_.QueryCircle({0, 0}, 1e30f).size(), 16u);
}

TEST_F(SpatialTargetGridTest, ATargetIsListedOnceAndOnlyWhileAlive) {
    TargetModel* wide = Add({2.5f, 0, 0}, 3);  // bounds x -0.5..5.5: cells -1, 0, 1 and 2
    TargetModel* point = Add({4, 0, 0});
    Rebuild();
    // The query box meets all four of wide's columns, yet wide appears once.
    EXPECT_EQ(grid_.QueryCircle({2.5f, 0}, 4), (Candidates{wide, point}));
    EXPECT_EQ(grid_.QueryCircle({5.2f, 1}, 0.1f), (Candidates{wide}));

    point->Damage(BigNumber::One);
    EXPECT_EQ(grid_.QueryCircle({2.5f, 0}, 4), (Candidates{wide}));
}

TEST_F(SpatialTargetGridTest, ShapesAreBucketedBySweptBoundsAndPointsByLogicalPosition) {
    TargetModel* moving = Add({0, 0, 0}, 0.5f);
    // The sweep from x 0 to 10 with radius 0.5 covers −0.5..10.5, so cells between the two ends
    // hold the target too.
    moving->MoveWithCollisionSweep({10, 0, 0});
    TargetModel* viewed = Add({0, 5, 0});
    // No shape here: the cell comes from the position (0, 5), and the visual one at (10, 5) plays
    // no part.
    viewed->SetVisualPosition({10, 5, 0});
    Rebuild();
    EXPECT_EQ(grid_.QueryCircle({5, 0}, 0.1f), (Candidates{moving}));  // midway along the sweep
    EXPECT_EQ(shapes_[moving]->PreviousCenter(), (engine::Vector2{0, 0}));
    EXPECT_EQ(shapes_[moving]->Center(), (engine::Vector2{10, 0}));
    EXPECT_EQ(grid_.QueryCircle({0, 5}, 0.1f), (Candidates{viewed}));
    EXPECT_TRUE(grid_.QueryCircle({10, 5}, 0.1f).empty());
}

TEST_F(SpatialTargetGridTest, RaysReachAcrossTheWorldBoundsAhead) {
    TargetModel* near = Add({0, 3, 0}, 0.4f);
    TargetModel* far = Add({0.5f, 60, 0}, 0.4f);
    Rebuild();
    struct Case {
        const char* name;
        engine::Vector2 from, dir;
        Candidates expected;
    };
    // A ray has no length of its own and reaches to the far side of the bucketed targets. From y
    // 30 the near target at 3 lies behind, and from −1 downwards nothing lies ahead.
    const Case cases[] = {
        {"up, unnormalised", {0, 0}, {0, 7}, {near, far}},
        {"from between them", {0, 30}, {0, 1}, {far}},
        {"away from everything", {0, -1}, {0, -1}, {}},
        {"direction too short", {0, 0}, {0, 0.009f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid_.QueryRay(c.from, c.dir, 0.1f), c.expected);
    }
    SpatialTargetGrid empty(2.5f);
    EXPECT_TRUE(empty.QueryRay({0, 0}, {0, 1}, 0.1f).empty());
}

TEST_F(SpatialTargetGridTest, CellsAreAtLeastHalfAUnit) {
    EXPECT_EQ(SpatialTargetGrid(0.2f).CellSize(), 0.5f);
    EXPECT_EQ(SpatialTargetGrid(-3).CellSize(), 0.5f);
    EXPECT_EQ(SpatialTargetGrid(2.5f).CellSize(), 2.5f);
}

TEST_F(SpatialTargetGridTest, StampsRestartBeforeTheyOverflow) {
    TargetModel* wide = Add({0, 0, 0}, 3);
    TargetModel* other = Add({1, 1, 0});
    Rebuild();
    // Two below the maximum: the next query stamps max − 1, and the one after restarts at 1 rather
    // than reaching the maximum.
    SpatialTargetGridProbe::SetQueryMark(grid_, std::numeric_limits<std::int32_t>::max() - 2);
    EXPECT_EQ(grid_.QueryCircle({0, 0}, 5), (Candidates{wide, other}));
    EXPECT_EQ(wide->SpatialQueryMark, std::numeric_limits<std::int32_t>::max() - 1);

    EXPECT_EQ(grid_.QueryCircle({0, 0}, 5), (Candidates{wide, other}));
    EXPECT_EQ(wide->SpatialQueryMark, 1);
    EXPECT_EQ(grid_.QueryCircle({0, 0}, 5), (Candidates{wide, other}));
    EXPECT_EQ(other->SpatialQueryMark, 2);
}

TEST_F(SpatialTargetGridTest, ARebuildReplacesEverything) {
    TargetModel* target = Add({0, 0, 0}, 0.5f);
    Rebuild();
    // Moving a target does not move it in the grid; it stays in its old cells until the next
    // Rebuild.
    target->SetPosition({20, 0, 0});
    EXPECT_EQ(grid_.QueryCircle({0, 0}, 1), (Candidates{target}));  // found where it was
    Rebuild();
    EXPECT_TRUE(grid_.QueryCircle({0, 0}, 1).empty());
    EXPECT_EQ(grid_.QueryCircle({20, 0}, 1), (Candidates{target}));
    TargetHitShapes none;
    // A rebuild with no targets must leave nothing of the old field behind, for circles and rays
    // alike.
    grid_.Rebuild({}, none);
    EXPECT_TRUE(grid_.QueryCircle({20, 0}, 1).empty());
    EXPECT_TRUE(grid_.QueryRay({0, 0}, {1, 0}, 0).empty());
}

}  // namespace
}  // namespace quorbit
