// The strafe's static rules: cell distances, the cell size, the leash around the player and the hop target
// with its fallback directions.
#include <gtest/gtest.h>

#include "stage/boss/BossContent.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing_support::ExpectNear;

using BossStrafeRulesTest = testing_support::EngineTest;

TEST_F(BossStrafeRulesTest, CellDistanceIsTheLargerAxisInCells) {
    struct Case {
        const char* name;
        Vector3 from, to;
        Vector2 cell;
        float cells;
    };
    const Case cases[] = {
        {"Across", {0, 0, 0}, {3, 1, 0}, {1, 1}, 3},
        {"Up", {0, 0, 0}, {-1, -4, 5}, {1, 1}, 4},
        {"OblongCells", {0, 0, 0}, {3, 1, 0}, {2, 0.25f}, 4},
        {"DegenerateCells", {0, 0, 0}, {0.02f, 0, 0}, {0, -1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(BossContent::BossCellDistance(c.from, c.to, c.cell.x, c.cell.y), c.cells);
    }
}

TEST_F(BossStrafeRulesTest, TheCellIsTheCombatGridsElseAFifthOfTheBand) {
    const BossAxisBounds sixWide{-3, 3};
    const BossAxisBounds tenHigh{0, 10};
    const auto expectCell = [](Vector2 cell, Vector2 expected) {
        EXPECT_FLOAT_EQ(cell.x, expected.x);
        EXPECT_FLOAT_EQ(cell.y, expected.y);
    };
    expectCell(BossContent::BossStrafeCellSize(sixWide, tenHigh), {1.2f, 2});
    expectCell(BossContent::BossStrafeCellSize({1, 1}, {2, 2}), {0.02f, 0.02f});

    FormationCellGeometry::CaptureWorldGrid({0, 0}, 5, 5, 0.75f);
    expectCell(BossContent::BossStrafeCellSize(sixWide, tenHigh), {0.75f, 0.75f});
}

TEST_F(BossStrafeRulesTest, TheLeashKeepsTheTargetBetweenItsCellDistances) {
    const Vector3 player{1, 2, 0};
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 leashed;
    };
    const Case cases[] = {
        // Cells of 2 x 0.5; the leash is 1.75 to 8 cells, the target's z always kept.
        {"Within", {5, 2.5f, 3}, {5, 2.5f, 3}},
        {"TooClose", {2, 2, 3}, {4.5f, 2, 3}},
        {"TooCloseDiagonally", {2, 2.5f, 3}, {2.75f, 2.875f, 3}},
        {"TooFar", {1, 10, 3}, {1, 6, 3}},
        {"OnThePlayer", {1, 2, 3}, {1, 2.875f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(BossContent::ClampBossTargetToPlayerLeash(c.target, player, 2, 0.5f, 1.75f, 8), c.leashed);
    }
}

TEST_F(BossStrafeRulesTest, AHopGoesItsLengthOrTheFarthestFallbackWithinSixCells) {
    // Cells of 1; the player at 1.75 to 8 cells.
    const BossAxisBounds wide{-50, 50};
    struct Case {
        const char* name;
        BossAxisBounds x;
        Vector3 current;
        Vector3 player;
        Vector2 direction;
        float length;
        Vector3 target;
    };
    const Case cases[] = {
        {"Diagonal", wide, {0, 0, 1}, {-3, 0, 0}, {1, 1}, 5, {5, 5, 1}},
        {"Sideways", wide, {0, 0, 0}, {0, -3, 0}, {-1, 0}, 4.5f, {-4.5f, 0, 0}},
        // Right of the player by 9 cells, pulled back to 8.
        {"Leashed", wide, {0, 0, 0}, {-4, 0, 0}, {1, 0}, 5, {4, 0, 0}},
        // Against the left edge nothing moves; to the right the hop would pass the player and be pushed out
        // to 6.25 cells, too far; up and right goes the whole 5.
        {"Fallback", {0, 50}, {0, 0, 0}, {4.5f, 0, 0}, {-1, 0}, 5, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(BossContent::BossHopTarget(c.current, c.player, c.x, wide, {1, 1}, c.direction, c.length), c.target);
    }
}

}  // namespace
}  // namespace quorbit
