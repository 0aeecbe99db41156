/*
 * Checks the value types that describe combat cells: an address within a group's grid, a snapshot
 * of a grid's world positions, and a mask of occupied cells parsed from text. The types are tested
 * apart, without engine state, so the tests can run in any order. They differ in how they treat
 * bad input: an address reports itself invalid, a snapshot raises sizes to a floor, and a mask
 * throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/combat/CombatCellAddress.h"
#include "world/combat/CombatCellMask.h"
#include "world/combat/CombatGridSnapshot.h"

namespace quorbit {
namespace {

// The largest int stands for "no distance", so an unrelated cell compares as farther than any real
// one. Adding to it would overflow.
constexpr int kUnrelated = 2147483647;

TEST(CombatCellAddress, ValidOnlyWithAGroupACellInsideAndAPositiveGrid) {
    struct Case {
        CombatCellAddress address;
        bool valid;
    };
    // The fields run group, column, row, then the grid's columns and rows. Only group 0 is
    // refused; a negative group is valid.
    const Case cases[] = {
        {{}, false},
        {{0, 1, 1, 3, 3}, false},
        {{1, -1, 0, 3, 3}, false},
        {{1, 0, -1, 3, 3}, false},
        {{1, 0, 0, 0, 3}, false},
        {{1, 0, 0, 3, 0}, false},
        {{1, 0, 0, 3, 3}, true},
        {{-2, 7, 9, 3, 3}, true},  // the cell is not checked against the grid's size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.address.Group << "," << c.address.Column << "," << c.address.Row);
        EXPECT_EQ(c.address.IsValid(), c.valid);
    }
}

TEST(CombatCellAddress, DistancesCountCellsWithinOneGridOnly) {
    struct Case {
        CombatCellAddress from, to;
        int manhattan, chebyshev;
    };
    // For the first pair the gaps are 3 columns and 1 row: their sum is 4 and the larger is 3.
    // Both addresses must be valid, so a column of -1 is unrelated rather than one cell away, and
    // even two equal empty addresses are unrelated.
    const Case cases[] = {
        {{1, 0, 0, 5, 5}, {1, 3, 1, 5, 5}, 4, 3},
        {{1, 4, 4, 5, 5}, {1, 2, 1, 5, 5}, 5, 3},
        {{1, 2, 2, 5, 5}, {1, 2, 2, 5, 5}, 0, 0},
        {{1, 0, 0, 5, 5}, {2, 0, 0, 5, 5}, kUnrelated, kUnrelated},
        {{1, 0, 0, 5, 5}, {1, -1, 0, 5, 5}, kUnrelated, kUnrelated},
        {{}, {}, kUnrelated, kUnrelated},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.ManhattanDistance(c.to), c.manhattan);
        EXPECT_EQ(c.from.ChebyshevDistance(c.to), c.chebyshev);
        EXPECT_EQ(c.from.SameGrid(c.to), c.manhattan != kUnrelated);
    }
}

TEST(CombatGridSnapshot, CentresAreSymmetricAboutTheCentreFromTheSmallestCoordinate) {
    // The row step is negative, but its magnitude is used, so row 0 stays the lowest. Two rows
    // about -2 with a step of 0.5 lie at -2 ± 0.25, and three columns about 1 at 1 - 1.5, 1 and 1
    // + 1.5.
    const CombatGridSnapshot grid({1, -2}, 3, 2, 1.5f, -0.5f, 1, 1);
    EXPECT_EQ(std::vector<float>(grid.ColumnCenters().begin(), grid.ColumnCenters().end()),
              (std::vector<float>{-0.5f, 1, 2.5f}));
    EXPECT_EQ(std::vector<float>(grid.RowCenters().begin(), grid.RowCenters().end()),
              (std::vector<float>{-2.25f, -1.75f}));
    engine::Vector2 center{9, 9};
    EXPECT_TRUE(grid.TryWorldCenter(2, 1, center));
    EXPECT_EQ(center, (engine::Vector2{2.5f, -1.75f}));
    // An index one past either end is refused, and the output is reset to zero so that the
    // previous centre cannot be reused by mistake.
    for (const auto& [column, row] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_FALSE(grid.TryWorldCenter(column, row, center));
        EXPECT_EQ(center, engine::Vector2{});
    }
}

TEST(CombatGridSnapshot, SizesAndLengthsAreRaisedToTheirFloors) {
    // Counts are raised to at least 1. Steps and cell sizes lose their sign first and are then
    // raised to 0.001, so -2 becomes 2 while 0 becomes 0.001.
    const CombatGridSnapshot grid({4, 5}, 0, -3, 0, -2, -0.5f, 0);
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.ColumnCenters()[0], 4);
    EXPECT_EQ(grid.RowCenters()[0], 5);
    EXPECT_FLOAT_EQ(grid.ColumnStep(), 0.001f);
    EXPECT_FLOAT_EQ(grid.RowStep(), 2);
    EXPECT_FLOAT_EQ(grid.CellWidth(), 0.5f);
    EXPECT_FLOAT_EQ(grid.CellHeight(), 0.001f);
}

TEST(CombatGridSnapshot, NearestIndexKeepsTheLowerIndexOnATie) {
    const float centers[] = {0, 1, 2};
    // 0.5 is equally far from 0 and 1, so the lower index wins. Values outside the range go to the
    // nearest end.
    EXPECT_EQ(CombatGridSnapshot::NearestIndex(centers, 0.5f), 0);
    EXPECT_EQ(CombatGridSnapshot::NearestIndex(centers, 1.5f), 1);
    EXPECT_EQ(CombatGridSnapshot::NearestIndex(centers, 1.6f), 2);
    EXPECT_EQ(CombatGridSnapshot::NearestIndex(centers, -9), 0);
    EXPECT_EQ(CombatGridSnapshot::NearestIndex(std::span(centers, 1), 9), 0);
    const CombatGridSnapshot grid({0, 0}, 4, 2, 1, 1, 1, 1);
    // The four column centres are -1.5, -0.5, 0.5 and 1.5, so 0.4 is nearest to index 2.
    EXPECT_EQ(grid.NearestColumn(0.4f), 2);
    EXPECT_EQ(grid.NearestRow(-3), 0);
}

TEST(CombatCellMask, RowsAreReadTopFirstWithRowsCountedFromTheBottom) {
    const std::vector<std::string> rows{"010", "111"};
    const CombatCellMask mask = CombatCellMask::FromRows(rows);
    EXPECT_EQ(mask.Columns(), 3);
    EXPECT_EQ(mask.Rows(), 2);
    // Cells are listed as column, row in reading order: the top string, which is row 1, comes
    // first, then row 0 from left to right.
    EXPECT_EQ(std::vector<MaskCell>(mask.Cells().begin(), mask.Cells().end()),
              (std::vector<MaskCell>{{1, 1}, {0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(mask.OccupiedCellCount(), 4);
    EXPECT_TRUE(mask.IsOccupied(1, 1));
    EXPECT_FALSE(mask.IsOccupied(0, 1));

    const CombatCellMask single = CombatCellMask::SingleCell();
    EXPECT_EQ(single.Columns(), 1);
    EXPECT_EQ(single.Rows(), 1);
    EXPECT_EQ(single.Cells()[0], (MaskCell{0, 0}));
}

TEST(CombatCellMask, RefusesMalformedRowsWithTheirMessage) {
    struct Case {
        std::vector<std::string> rows;
        const char* message;
    };
    // The row in a message is the zero-based index of the string from the top, unlike the mask's
    // own rows: "1x" is reported as row 1 although it would be the bottom row, 0.
    const Case cases[] = {
        {{}, "A combat cell mask requires rows."},
        {{""}, "A combat cell mask requires columns."},
        {{"11", "1"}, "Combat cell mask row 1 must have 2 columns."},
        {{"10", "1x"}, "Combat cell masks accept only 0 or 1, but row 1, column 1 was 'x'."},
        {{"000"}, "A combat cell mask requires at least one occupied cell."},
    };
    for (const Case& c : cases) {
        try {
            CombatCellMask::FromRows(c.rows);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The constructor also refuses an empty cell list, so skipping the text parser does not get
    // round the rule of at least one occupied cell.
    EXPECT_THROW(CombatCellMask(2, 2, {}), std::invalid_argument);
}

}  // namespace
}  // namespace quorbit
