#pragma once
// The inventory grid of one kind: owned items in their saved cells. A call as wide as the kind's
// full grid also repairs the saved cells (collisions, unplaced and out-of-range items go to the first
// free cells) and, where the kind allows, deletes what cannot fit; a narrower call only computes a view.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/PlayerData.h"
#include "engine/core/Log.h"
#include "framework/save/Save.h"
#include "progression/InventoryStore.h"

namespace quorbit {

struct InventoryLayoutRules {
    int FullWidth = 16;           // a call with at least this many cells stores and repairs saved cells
    bool RemoveOverflow = false;  // in such a call, an item without a free cell is deleted
    std::string_view Tag;         // log tag, "Weapons"
    std::string_view Noun;        // item word in the overflow warning, "weapon"
};

// The saved cell of the id in a kind's slot dictionary, or -1.
inline int SavedCell(const PlayerData::IntMap& slots, std::int32_t id) {
    std::int32_t cell = -1;
    slots.TryGetValue(std::to_string(id), cell);
    return cell;
}

// `count` cells (none when negative); an empty cell holds an item with id 0. `owned` is the kind's
// owned items in stored order; `equipped`, when given, lists the ids that never take a cell. Saves
// every document once when anything was stored or deleted.
template <typename T>
std::vector<T> LayOutInventory(const InventoryStore<T>& store, const std::vector<T>& owned, PlayerData::IntMap& slots,
                               const PlayerData::TextList* equipped, int count, const InventoryLayoutRules& rules) {
    std::vector<T> cells(static_cast<std::size_t>(count > 0 ? count : 0));
    const bool fullWidth = count >= rules.FullWidth;
    bool changed = false;
    std::vector<const T*> pending;
    for (const T& item : owned) {
        const std::string key = std::to_string(store.IdOf(item));
        if (equipped != nullptr && equipped->Contains(key)) {
            changed = slots.Remove(key) || changed;
            continue;
        }
        std::int32_t slot = -1;
        slots.TryGetValue(key, slot);
        if (slot < 0 || slot >= count || store.IdOf(cells[static_cast<std::size_t>(slot)]) != 0) {
            pending.push_back(&item);
        } else {
            cells[static_cast<std::size_t>(slot)] = item;
        }
    }
    std::size_t free = 0;
    for (const T* item : pending) {
        while (free < cells.size() && store.IdOf(cells[free]) != 0) ++free;
        const std::int32_t id = store.IdOf(*item);
        if (free == cells.size()) {
            if (!fullWidth || !rules.RemoveOverflow) continue;
            store.Remove(id);
            slots.Remove(std::to_string(id));
            engine::Log::Warning("[" + std::string(rules.Tag) + "] Removed overflow " + std::string(rules.Noun) +
                                 " id=" + std::to_string(id) + ". Inventory capacity is " + std::to_string(count) +
                                 ".");
            changed = true;
            continue;
        }
        cells[free] = *item;
        if (fullWidth) {
            slots.Set(std::to_string(id), static_cast<std::int32_t>(free));
            changed = true;
        }
    }
    if (changed) halvicorn::Save::SaveAll();
    return cells;
}

}  // namespace quorbit
