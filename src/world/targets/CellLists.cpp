#include "world/targets/CellLists.h"

#include <algorithm>

namespace quorbit {

namespace {

constexpr std::size_t kFirstSlots = 64;
// The box table is used while it has at most this many cells per list: a few kilobytes for a field.
constexpr std::uint64_t kBoxCellsPerList = 8;

}  // namespace

void CellLists::Clear() {
    slots_.clear();
    runs_.clear();
    boxRuns_.clear();
    added_.clear();
    entries_.clear();
    bounds_.clear();
}

void CellLists::Grow() {
    // The larger table is made in the spare buffer, so refills of a size seen before allocate nothing.
    spareSlots_.assign(slots_.empty() ? kFirstSlots : slots_.size() * 2, Slot{});
    slots_.swap(spareSlots_);
    for (const Slot& entry : spareSlots_) {
        if (entry.list != kEmpty) slots_[Probe(entry.key)] = entry;
    }
}

void CellLists::Add(std::int32_t x, std::int32_t y, CellEntry entry, CellBounds bounds) {
    if ((runs_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t key = Key(x, y);
    Slot& slot = slots_[Probe(key)];
    if (slot.list == kEmpty) {
        slot = {key, static_cast<std::uint32_t>(runs_.size())};
        runs_.emplace_back();
        const bool first = runs_.size() == 1;
        boxMinX_ = first ? x : std::min(boxMinX_, x);
        boxMinY_ = first ? y : std::min(boxMinY_, y);
        boxMaxX_ = first ? x : std::max(boxMaxX_, x);
        boxMaxY_ = first ? y : std::max(boxMaxY_, y);
    }
    ++runs_[slot.list].count;
    added_.push_back({slot.list, entry, bounds});
}

void CellLists::Lay() {
    std::uint32_t next = 0;
    for (Run& run : runs_) {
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
    LayBox();
}

void CellLists::LayBox() {
    boxRuns_.clear();
    if (runs_.empty()) return;
    boxColumns_ = static_cast<std::uint64_t>(std::int64_t{boxMaxX_} - boxMinX_) + 1;
    boxRows_ = static_cast<std::uint64_t>(std::int64_t{boxMaxY_} - boxMinY_) + 1;
    // Compared by division: the product of a far-flung box's sides overflows.
    if (boxRows_ > kBoxCellsPerList * runs_.size() / boxColumns_) return;
    boxRuns_.assign(boxColumns_ * boxRows_, Run{});
    for (const Slot& slot : slots_) {
        if (slot.list == kEmpty) continue;
        const auto x = static_cast<std::int32_t>(slot.key >> 32), y = static_cast<std::int32_t>(slot.key);
        const auto column = static_cast<std::uint64_t>(std::int64_t{x} - boxMinX_);
        const auto row = static_cast<std::uint64_t>(std::int64_t{y} - boxMinY_);
        boxRuns_[column * boxRows_ + row] = runs_[slot.list];
    }
}

}  // namespace quorbit
