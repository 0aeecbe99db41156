#pragma once
// The grid's listed targets by narrow column of x, each column in the order of the bottoms of the bounds they
// were bucketed by, so a lane straight up meets its nearest candidates first and can stop once the rest lie
// beyond its best hit. Targets wider than a few columns, and those whose bounds are the whole plane, are kept
// in one list that every lane walks. Laid out from a rebuild's entries and, like the grid, not kept current:
// what moved or broke since is the caller's to allow for.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "world/targets/CellLists.h"

namespace quorbit {

// A listed target with the bounds and grid cells it was bucketed by, and its place in the rebuild.
struct LaneEntry {
    CellEntry Entry;
    CellBounds Bounds;
    std::int32_t MinCellX = 0, MinCellY = 0, MaxCellX = 0, MaxCellY = 0;
    std::uint32_t Order = 0;
};

class LaneColumns {
public:
    // Replaces the columns with these entries; columns are at least minimumWidth wide.
    void Lay(std::span<const LaneEntry> entries, float minimumWidth);

    // visit(entry) for the entries whose bounds meet x from minX to maxX and reach up to lowestTop: the wide ones,
    // then column by column from the lowest bottom up. visit returns the highest bottom still worth a visit; a
    // column ends at the first entry above it. An entry spanning several columns is met in each.
    template <typename Visit>
    void VisitUpward(float minX, float maxX, float lowestTop, Visit&& visit) const {
        float highestBottom = std::numeric_limits<float>::infinity();
        const auto meets = [&](const LaneEntry& lane) {
            const CellBounds& b = lane.Bounds;
            return b.MaxY >= lowestTop && b.MinX <= maxX && b.MaxX >= minX;
        };
        for (const LaneEntry& lane : wide_) {
            if (lane.Bounds.MinY <= highestBottom && meets(lane)) highestBottom = visit(lane);
        }
        if (columns_.empty() || maxX < originX_ || minX > limitX_) return;
        for (std::size_t c = ColumnOf(minX), last = ColumnOf(maxX); c <= last; ++c) {
            const Column& column = columns_[c];
            const LaneEntry* lane = entries_.data() + column.First;
            const LaneEntry* end = lane + column.Count;
            // Below this bottom every entry's top lies under lowestTop.
            lane = std::lower_bound(lane, end, lowestTop - column.Tallest,
                                    [](const LaneEntry& entry, float bottom) { return entry.Bounds.MinY < bottom; });
            for (; lane != end && lane->Bounds.MinY <= highestBottom; ++lane) {
                if (meets(*lane)) highestBottom = visit(*lane);
            }
        }
    }

private:
    struct Column {
        std::uint32_t First = 0, Count = 0;
        float Tallest = 0;  // the largest height of its entries' bounds
    };

    // Clamped to the columns, so an x beyond them gives the outermost.
    std::size_t ColumnOf(float x) const {
        const float column = (x - originX_) / width_;
        if (!(column > 0)) return 0;
        return std::min(static_cast<std::size_t>(std::min(column, static_cast<float>(columns_.size() - 1))),
                        columns_.size() - 1);
    }

    std::vector<Column> columns_;
    std::vector<LaneEntry> entries_;  // column after column
    std::vector<LaneEntry> wide_;
    float originX_ = 0, limitX_ = 0, width_ = 1;
};

}  // namespace quorbit
