#pragma once
// Cell arithmetic of the inventory grids.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorbit {

class InventorySlotLayout {
public:
    InventorySlotLayout() = delete;

    // The slot limited to 0 .. capacity - 1; 0 when capacity is 0 or less.
    static int Clamp(int slot, int capacity) {
        if (capacity <= 0) return 0;
        return slot < 0 ? 0 : (slot >= capacity ? capacity - 1 : slot);
    }

    // The cell a merge result takes: the first source's saved cell, else the second's, else 0
    // (a negative cell is none).
    static int PreferredMergeSlot(int firstSlot, int secondSlot, int capacity) {
        if (firstSlot >= 0) return Clamp(firstSlot, capacity);
        return secondSlot < 0 ? 0 : Clamp(secondSlot, capacity);
    }

    // Index of the first cell whose item has id 0; -1 when every cell is taken.
    template <typename T, typename IdOf>
    static int FirstEmpty(std::span<const T> cells, IdOf idOf) {
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (static_cast<std::int32_t>(idOf(cells[index])) == 0) return static_cast<int>(index);
        }
        return -1;
    }
};

}  // namespace quorbit
