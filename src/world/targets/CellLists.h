#pragma once
// Lists of targets by integer grid cell, filled at a rebuild and then laid out one after another: each list is
// one run of entries with the bounds they were bucketed by in a run of their own beside it, so a walk over the
// bounds reads nothing else. Finding a cell costs one read of a table over the box of used cells when that box
// is small beside the lists, else a multiply and a short probe in an open-addressed table.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quorbit {

class CombatHitShape;
class TargetModel;

// A listed target (never none) with the field's slot for its stored hit shape (none when it was bucketed
// without one), so a query reaches the shape without a lookup.
struct CellEntry {
    TargetModel* Target = nullptr;
    std::shared_ptr<CombatHitShape>* Shape = nullptr;
};

// The box an entry was bucketed by, so a query can pass it by without reaching the target at all.
struct CellBounds {
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// One cell's entries in the order they were added, each with its bounds at the same index.
struct CellList {
    std::span<const CellEntry> Entries;
    const CellBounds* Bounds = nullptr;
};

class CellLists {
public:
    // Drops every list.
    void Clear();
    // Appends to the cell's list; seen by Find once laid out.
    void Add(std::int32_t x, std::int32_t y, CellEntry entry, CellBounds bounds);
    // Lays out everything added since the last Clear: once per fill, after its last Add.
    void Lay();
    // Empty for a cell without a list.
    CellList Find(std::int32_t x, std::int32_t y) const {
        Run run;
        if (!boxRuns_.empty()) {
            const auto column = static_cast<std::uint64_t>(std::int64_t{x} - boxMinX_);
            const auto row = static_cast<std::uint64_t>(std::int64_t{y} - boxMinY_);
            if (column >= boxColumns_ || row >= boxRows_) return {};
            run = boxRuns_[column * boxRows_ + row];
        } else {
            if (slots_.empty()) return {};
            const Slot& slot = slots_[Probe(Key(x, y))];
            if (slot.list == kEmpty) return {};
            run = runs_[slot.list];
        }
        return {{entries_.data() + run.first, run.count}, bounds_.data() + run.first};
    }
    // Every laid out entry, list after list.
    std::span<const CellEntry> Entries() const { return entries_; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t list = kEmpty;
    };
    // Where a list lies in entries_ and bounds_.
    struct Run {
        std::uint32_t first = 0, count = 0;
    };
    struct Added {
        std::uint32_t list;
        CellEntry entry;
        CellBounds bounds;
    };

    static std::uint64_t Key(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    // The key's slot, or the empty slot where it would go.
    std::size_t Probe(std::uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        // Fibonacci hashing spreads neighbouring cells over the table.
        std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[slot].list != kEmpty && slots_[slot].key != key) slot = (slot + 1) & mask;
        return slot;
    }
    void Grow();
    // The box table of the laid out lists, when it is small enough.
    void LayBox();

    std::vector<Slot> slots_;       // a power of two, at most half full
    std::vector<Slot> spareSlots_;  // the buffer of the table before the last growth
    std::vector<Run> runs_;         // by list, in the order the cells were first used
    // The used cells' box, column by column, once laid out; empty when the hashed table answers instead.
    std::vector<Run> boxRuns_;
    std::int32_t boxMinX_ = 0, boxMinY_ = 0, boxMaxX_ = 0, boxMaxY_ = 0;
    std::uint64_t boxColumns_ = 0, boxRows_ = 0;
    std::vector<Added> added_;
    std::vector<CellEntry> entries_;
    std::vector<CellBounds> bounds_;
};

}  // namespace quorbit
