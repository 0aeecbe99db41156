/*
 * Checks the slot arithmetic of an inventory grid by value: an index is forced into the grid, a
 * merge result picks a cell from its two sources, and a search finds a free cell. The functions
 * are called directly, with no saved data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "progression/InventorySlotLayout.h"

namespace {

using quorbit::InventorySlotLayout;

TEST(InventorySlotLayout, ClampKeepsSlotsInsideTheGrid) {
    struct Case {
        int slot, capacity, expected;
    };
    for (const Case& c :
         {Case{5, 16, 5}, Case{-1, 16, 0}, Case{16, 16, 15}, Case{99, 16, 15}, Case{3, 0, 0}, Case{3, -4, 0}}) {
        EXPECT_EQ(InventorySlotLayout::Clamp(c.slot, c.capacity), c.expected) << c.slot << " of " << c.capacity;
    }
}

TEST(InventorySlotLayout, AMergeResultPrefersTheFirstSourcesCell) {
    struct Case {
        int first, second, expected;
    };
    // The first source wins unless it is negative, and the chosen slot is clamped afterwards: 20
    // becomes 15 in a grid of 16 and does not fall back to the second source's 9. With both
    // negative the result is 0.
    for (const Case& c : {Case{4, 9, 4}, Case{-1, 9, 9}, Case{-1, -1, 0}, Case{20, 9, 15}, Case{-1, 30, 15}}) {
        EXPECT_EQ(InventorySlotLayout::PreferredMergeSlot(c.first, c.second, 16), c.expected)
            << c.first << ", " << c.second;
    }
}

TEST(InventorySlotLayout, FirstEmptyFindsTheFirstCellWithIdZero) {
    const auto id = [](std::int32_t cell) { return cell; };
    EXPECT_EQ(InventorySlotLayout::FirstEmpty(std::span<const std::int32_t>(std::vector<std::int32_t>{3, 0, 0}), id),
              1);
    EXPECT_EQ(InventorySlotLayout::FirstEmpty(std::span<const std::int32_t>(std::vector<std::int32_t>{3, 4}), id), -1);
    EXPECT_EQ(InventorySlotLayout::FirstEmpty(std::span<const std::int32_t>(), id), -1);
}

}  // namespace
