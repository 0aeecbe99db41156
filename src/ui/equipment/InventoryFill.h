#pragma once
// Redraws an inventory pool from its model's layout: cell i shows the item in layout slot i, or empty when
// that slot holds none (id 0), for every cell up to the capacity; cells past it are hidden.

#include <cstddef>

namespace quorbit {

template <typename Model, typename Pool>
void FillInventory(Pool& pool, int capacity) {
    const auto layout = Model::InventorySlots(capacity);
    for (int index = 0; index < capacity; ++index) {
        const std::size_t at = static_cast<std::size_t>(index);
        if (at < layout.size() && layout[at].Id != 0)
            pool.Set(index, layout[at]);
        else
            pool.SetEmpty(index);
    }
    pool.ShowEmptyFrom(capacity, capacity);
}

}  // namespace quorbit
