/*
 * Builds the cell lists in two passes. Add counts each cell's entries and sets them aside; Lay
 * then gives every cell one unbroken stretch of the shared arrays and fills it. Call Clear before
 * the next filling, because Lay does not carry over entries already placed.
 */
#include "field/targets/CellLists.h"

namespace quorbit {

namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

void CellLists::Clear() {
    slots_.clear();
    runs_.clear();
    added_.clear();
    entries_.clear();
    bounds_.clear();
}

void CellLists::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
    for (const Slot& entry : old) {
        if (entry.list != kEmpty) slots_[Probe(entry.key)] = entry;
    }
}

void CellLists::Add(std::int32_t x, std::int32_t y, CellEntry entry, CellBounds bounds) {
    // Growing comes before the slot reference is taken, since it replaces the table. With 64 slots
    // and 32 cells in use, the next Add doubles it.
    if ((runs_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t key = Key(x, y);
    Slot& slot = slots_[Probe(key)];
    if (slot.list == kEmpty) {
        slot = {key, static_cast<std::uint32_t>(runs_.size())};
        runs_.emplace_back();
    }
    ++runs_[slot.list].count;
    added_.push_back({slot.list, entry, bounds});
}

void CellLists::Lay() {
    std::uint32_t next = 0;
    for (Run& run : runs_) {
        // Counts of 2 and 3 give starts of 0 and 2, with 5 entries in all.
        run.first = next;
        next += run.count;
        run.count = 0;  // counts again as the entries are placed
    }
    entries_.resize(next);
    bounds_.resize(next);
    for (const Added& added : added_) {
        Run& run = runs_[added.list];
        entries_[run.first + run.count] = added.entry;
        bounds_[run.first + run.count] = added.bounds;
        ++run.count;
    }
    added_.clear();
}

}  // namespace quorbit
