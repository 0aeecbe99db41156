#include "field/targets/CellLists.h"

namespace quorbit {

namespace {

constexpr std::size_t kFirstSlots = 64;
constexpr std::size_t kListRoom = 8;

}  // namespace

std::uint64_t CellLists::Key(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The key's slot, or the empty slot where it would go.
std::size_t CellLists::Probe(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing spreads neighbouring cells over the table.
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[slot].list != kEmpty && slots_[slot].key != key) slot = (slot + 1) & mask;
    return slot;
}

void CellLists::Clear() {
    slots_.clear();
    lists_.clear();
}

void CellLists::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
    for (const Slot& entry : old) {
        if (entry.list != kEmpty) slots_[Probe(entry.key)] = entry;
    }
}

std::vector<CellEntry>& CellLists::At(std::int32_t x, std::int32_t y) {
    if ((lists_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t key = Key(x, y);
    Slot& slot = slots_[Probe(key)];
    if (slot.list == kEmpty) {
        slot = {key, static_cast<std::uint32_t>(lists_.size())};
        lists_.emplace_back().reserve(kListRoom);
    }
    return lists_[slot.list];
}

const std::vector<CellEntry>* CellLists::Find(std::int32_t x, std::int32_t y) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[Probe(Key(x, y))];
    return slot.list == kEmpty ? nullptr : &lists_[slot.list];
}

}  // namespace quorbit
