#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "world/targets/CellLists.h"

namespace quorbit {
namespace {

// Far more cells than the table starts with, so it grows several times while lists are filled; lists are
// added to out of order, and each keeps its entries in the order added, every entry beside its bounds. Cells
// side by side and cells far apart, so that both the box table and the hashed one answer.
TEST(CellListsTest, EveryCellKeepsItsOwnListThroughGrowth) {
    for (const int spacing : {1, 1000}) {
        SCOPED_TRACE(spacing);
        CellLists cells;
        std::vector<TargetModel*> stamps;
        for (int i = 0; i < 600; ++i) stamps.push_back(reinterpret_cast<TargetModel*>(static_cast<std::uintptr_t>(i + 1) * 8));
        const auto cellOf = [spacing](int i) { return std::pair{(i % 30 - 15) * spacing, (i / 30 - 10) * spacing}; };
        const auto boundsOf = [](int i) { return CellBounds{static_cast<float>(i), 0, 0, 0}; };
        for (int i = 0; i < 600; ++i) {
            const auto [x, y] = cellOf(i);
            cells.Add(x, y, {stamps[i]}, boundsOf(i));
            if (i == 300) cells.Add(-15 * spacing, -10 * spacing, {stamps[1]}, boundsOf(1));
        }
        cells.Lay();
        for (int i = 0; i < 600; ++i) {
            const auto [x, y] = cellOf(i);
            const CellList list = cells.Find(x, y);
            ASSERT_FALSE(list.Entries.empty()) << i;
            EXPECT_EQ(list.Entries.front().Target, stamps[i]);
            EXPECT_EQ(list.Bounds[0].MinX, static_cast<float>(i));
        }
        const CellList twice = cells.Find(-15 * spacing, -10 * spacing);
        ASSERT_EQ(twice.Entries.size(), 2u);
        EXPECT_EQ(twice.Entries[1].Target, stamps[1]);
        EXPECT_EQ(twice.Bounds[1].MinX, 1.0f);
        EXPECT_EQ(cells.Entries().size(), 601u);
        EXPECT_TRUE(cells.Find(15 * spacing, 0).Entries.empty());
    }

    // The corners of the coordinate range are cells like any other.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    CellLists cells;
    TargetModel* const stamp = reinterpret_cast<TargetModel*>(std::uintptr_t{8});
    cells.Add(kMin, kMax, {stamp}, {});
    cells.Lay();
    EXPECT_EQ(cells.Find(kMin, kMax).Entries.front().Target, stamp);
    EXPECT_TRUE(cells.Find(kMax, kMin).Entries.empty());
    EXPECT_TRUE(cells.Find(0, 0).Entries.empty());
    cells.Clear();
    cells.Add(kMin, kMax, {stamp}, {});
    cells.Add(kMax, kMin, {stamp}, {});
    cells.Lay();
    EXPECT_EQ(cells.Find(kMax, kMin).Entries.size(), 1u);
    EXPECT_TRUE(cells.Find(kMin, kMin).Entries.empty());

    cells.Clear();
    EXPECT_TRUE(cells.Find(kMin, kMax).Entries.empty());
    EXPECT_TRUE(cells.Entries().empty());
}

}  // namespace
}  // namespace quorbit
