/*
 * Checks the arithmetic that places a row of reward cells, without any scene objects. Of turns a
 * count, a root size, an optional reference cell and a height share into a gap, a cell size and a
 * row height, and CellPosition then gives each cell's centre from these.
 */
#include "ui/rewards/RewardRowLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorbit {
namespace {

TEST(RewardRowLayoutTest, CellsFitTheWidthAndTheRowIsCentredOnItsShift) {
    struct Case {
        std::string name;
        int count;
        float width;
        std::optional<RewardRowLayout::Reference> reference;
        float gap;
        engine::Vector2 cell;
        std::vector<float> xs;
        float y;
    };
    // Four squares: (600 - 3 * 16) / 4 = 138, a step of 154, centres at 77 and 231 either side of
    // 0, and y = -300 * 0.1. Five references: (600 - 4 * 12) / 5 = 110.4, the height shrinks by
    // the same 0.552 to 55.2, and the row centres on the reference's x of 10.
    for (const Case& c : {
             Case{"four squares", 4, 600, std::nullopt, 16, {138, 138}, {-231, -77, 77, 231}, -30},
             Case{"one square at its largest", 1, 600, std::nullopt, 0, {180, 180}, {0}, -30},
             Case{"five shrunk references", 5, 600, RewardRowLayout::Reference{{200, 100}, {10, 20}}, 12,
                  {110.4f, 55.2f}, {-234.8f, -112.4f, 10, 132.4f, 254.8f}, 20},
             Case{"two references that fit keep their size", 2, 600, RewardRowLayout::Reference{{100, 80}, {0, -5}}, 16,
                  {100, 80}, {-58, 58}, -5},
             Case{"a narrow root keeps squares of at least 1", 3, 2, std::nullopt, 0.08f, {1, 1}, {-1.08f, 0, 1.08f},
                  -30},
         }) {
        SCOPED_TRACE(c.name);
        const RewardRowLayout layout = RewardRowLayout::Of(c.count, c.width, c.reference, 300, 0.1f);
        EXPECT_FLOAT_EQ(layout.gap, c.gap);
        EXPECT_FLOAT_EQ(layout.cellSize.x, c.cell.x);
        EXPECT_FLOAT_EQ(layout.cellSize.y, c.cell.y);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(layout.CellPosition(static_cast<int>(i)).x, c.xs[i], 1e-3f) << i;
            EXPECT_FLOAT_EQ(layout.CellPosition(static_cast<int>(i)).y, c.y) << i;
        }
    }
}

// 200 * 0.18 gives 36, while 1000 * 0.18 would give 180 and is held at 60.
TEST(RewardRowLayoutTest, TheRowSinksWithTheRootsHeightUpTo60) {
    EXPECT_FLOAT_EQ(RewardRowLayout::Of(1, 600, std::nullopt, 200, 0.18f).rowY, -36);
    EXPECT_FLOAT_EQ(RewardRowLayout::Of(1, 600, std::nullopt, 1000, 0.18f).rowY, -60);
    EXPECT_FLOAT_EQ(RewardRowLayout::Of(1, 600, std::nullopt, 1000, 0).rowY, 0);
}

}  // namespace
}  // namespace quorbit
