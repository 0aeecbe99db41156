#pragma once
// Lists of targets by integer grid cell, in one open-addressed table: finding a cell costs a multiply and a
// short probe instead of a node walk, which is most of what a small query pays.

#include <cstdint>
#include <memory>
#include <vector>

namespace quorbit {

class CombatHitShape;
class TargetModel;

// A target listed in a cell, with the field's slot for its stored hit shape (none when it was bucketed
// without one), so a query reaches the shape without a lookup, and the bounds it was bucketed by, so a query
// can pass it by without reaching the target at all.
struct CellEntry {
    TargetModel* Target = nullptr;
    std::shared_ptr<CombatHitShape>* Shape = nullptr;
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

class CellLists {
public:
    // Drops every list.
    void Clear();
    // The cell's list, made on first use with room for 8.
    std::vector<CellEntry>& At(std::int32_t x, std::int32_t y);
    // None for a cell without a list.
    const std::vector<CellEntry>* Find(std::int32_t x, std::int32_t y) const;
    // Every list, in the order the cells were first used.
    std::vector<std::vector<CellEntry>>& Lists() { return lists_; }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t list = kEmpty;
    };

    static std::uint64_t Key(std::int32_t x, std::int32_t y);
    std::size_t Probe(std::uint64_t key) const;
    void Grow();

    std::vector<Slot> slots_;  // a power of two, at most half full
    std::vector<std::vector<CellEntry>> lists_;
};

}  // namespace quorbit
