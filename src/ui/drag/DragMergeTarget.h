#pragma once
// What lies under a drop point: an equipment slot, an inventory cell, and the item shown there. -1 is
// "not this kind" for the slot and the cell, and "empty" for the item.

namespace quorbit {

struct DragMergeTarget {
    int SlotIndex = -1;
    int ItemId = -1;
    int CellIndex = -1;

    bool operator==(const DragMergeTarget&) const = default;
};

}  // namespace quorbit
