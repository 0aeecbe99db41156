#include "engine/scene/Ref.h"

#include <vector>

namespace engine::detail {
namespace {

struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;  // released slots, reused last in, first out
};

// Left alive at exit, for objects destroyed after the statics.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

}  // namespace

ObjectSlots::Token ObjectSlots::Acquire() {
    SlotTable& table = Table();
    if (!table.free.empty()) {
        const std::uint32_t slot = table.free.back();
        table.free.pop_back();
        return {slot, table.generations[slot]};
    }
    table.generations.push_back(1);
    generations_ = table.generations.data();
    return {static_cast<std::uint32_t>(table.generations.size() - 1), 1};
}

void ObjectSlots::Release(std::uint32_t slot) {
    SlotTable& table = Table();
    // 0 is no generation: a wrapped counter skips it.
    if (++table.generations[slot] == 0) table.generations[slot] = 1;
    table.free.push_back(slot);
}

}  // namespace engine::detail
