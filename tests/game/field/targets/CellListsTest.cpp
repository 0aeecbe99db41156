#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "field/targets/CellLists.h"

namespace quorbit {
namespace {

// Far more cells than the table starts with, so it grows several times while lists are in use.
TEST(CellListsTest, EveryCellKeepsItsOwnListThroughGrowth) {
    CellLists cells;
    std::vector<TargetModel*> stamps;
    for (int i = 0; i < 600; ++i) stamps.push_back(reinterpret_cast<TargetModel*>(static_cast<std::uintptr_t>(i + 1) * 8));
    const auto cellOf = [](int i) { return std::pair{i % 30 - 15, i / 30 - 10}; };
    for (int i = 0; i < 600; ++i) {
        const auto [x, y] = cellOf(i);
        cells.At(x, y).push_back({stamps[i]});
    }
    cells.At(-15, -10).push_back({stamps[1]});
    for (int i = 0; i < 600; ++i) {
        const auto [x, y] = cellOf(i);
        const std::vector<CellEntry>* list = cells.Find(x, y);
        ASSERT_NE(list, nullptr) << i;
        EXPECT_EQ(list->front().Target, stamps[i]);
    }
    EXPECT_EQ(cells.Find(-15, -10)->size(), 2u);
    EXPECT_EQ(cells.Lists().size(), 600u);
    EXPECT_EQ(cells.Find(15, 0), nullptr);

    // The corners of the coordinate range are cells like any other.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    cells.At(kMin, kMax).push_back({stamps[0]});
    EXPECT_EQ(cells.Find(kMin, kMax)->front().Target, stamps[0]);
    EXPECT_EQ(cells.Find(kMax, kMin), nullptr);

    cells.Clear();
    EXPECT_EQ(cells.Find(0, 0), nullptr);
    EXPECT_TRUE(cells.Lists().empty());
}

}  // namespace
}  // namespace quorbit
