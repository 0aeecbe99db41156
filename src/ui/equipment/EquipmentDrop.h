#pragma once
// What a drop on an equipment screen means: one model operation chosen from what lies under the release
// point, for any model with the weapon and engine operations (equip at a slot, unequip, move, swap and merge
// in the inventory). A refused operation changes nothing; the screen redraws from the model either way.
// Grades are compared on the owned items the screen drew last. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "ui/drag/DragMergeTarget.h"

namespace quorbit {

enum class EquipmentDropResult { None, Equipped, Merged };

template <typename Model, typename Item>
class EquipmentDrop {
public:
    using Owned = std::unordered_map<std::int32_t, Item>;

    // equippedSlotOf: the slot that holds an id, or -1. A merge on a target that names only an item asks
    // for an unequipped dragged item first when itemMergeNeedsUnequipped.
    EquipmentDrop(const Owned& owned, std::function<int(std::int32_t)> equippedSlotOf, bool itemMergeNeedsUnequipped)
        : owned_(owned),
          equippedSlotOf_(std::move(equippedSlotOf)),
          itemMergeNeedsUnequipped_(itemMergeNeedsUnequipped) {}

    // Equipped only when an item entered a slot by a drop on the slot; a swap through a cell is None.
    EquipmentDropResult Apply(std::int32_t draggedId, const std::optional<DragMergeTarget>& target) const {
        const bool draggedFromSlot = Model::IsEquipped(draggedId);
        if (!target) return EquipmentDropResult::None;
        if (target->SlotIndex >= 0)
            return Model::EquipAtSlot(draggedId, target->SlotIndex) ? EquipmentDropResult::Equipped
                                                                    : EquipmentDropResult::None;
        if (target->CellIndex >= 0) return DropOnInventoryCell(draggedId, *target, draggedFromSlot);
        if (itemMergeNeedsUnequipped_ && draggedFromSlot) return EquipmentDropResult::None;
        if (target->ItemId < 0 || !SameGrade(draggedId, target->ItemId)) return EquipmentDropResult::None;
        return Merged(Model::Merge(draggedId, target->ItemId));
    }

private:
    EquipmentDropResult DropOnInventoryCell(std::int32_t draggedId, const DragMergeTarget& target,
                                            bool draggedFromSlot) const {
        if (draggedFromSlot) {
            DropEquippedOnInventoryCell(draggedId, target);
            return EquipmentDropResult::None;
        }
        if (target.ItemId < 0) {
            Model::MoveToInventoryIndex(draggedId, target.CellIndex);
            return EquipmentDropResult::None;
        }
        if (draggedId == target.ItemId || !owned_.contains(draggedId) || !owned_.contains(target.ItemId))
            return EquipmentDropResult::None;
        if (SameGrade(draggedId, target.ItemId))
            return Merged(Model::Merge(draggedId, target.ItemId, target.CellIndex));
        Model::SwapInventory(draggedId, target.ItemId);
        return EquipmentDropResult::None;
    }

    // On an occupied cell the cell's item takes the dragged item's slot; on an empty one the dragged item
    // leaves the slots for that cell.
    void DropEquippedOnInventoryCell(std::int32_t draggedId, const DragMergeTarget& target) const {
        if (target.ItemId >= 0) {
            const int slot = equippedSlotOf_(draggedId);
            if (slot >= 0 && target.ItemId != draggedId) Model::EquipAtSlot(target.ItemId, slot);
            return;
        }
        if (Model::Unequip(draggedId)) Model::MoveToInventoryIndex(draggedId, target.CellIndex);
    }

    bool SameGrade(std::int32_t a, std::int32_t b) const {
        const auto first = owned_.find(a);
        const auto second = owned_.find(b);
        return a != b && first != owned_.end() && second != owned_.end() && first->second.Grade == second->second.Grade;
    }
    static EquipmentDropResult Merged(bool merged) {
        return merged ? EquipmentDropResult::Merged : EquipmentDropResult::None;
    }

    const Owned& owned_;
    std::function<int(std::int32_t)> equippedSlotOf_;
    bool itemMergeNeedsUnequipped_;
};

}  // namespace quorbit
