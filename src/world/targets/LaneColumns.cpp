#include "world/targets/LaneColumns.h"

#include <cmath>

namespace quorbit {

namespace {

bool IsFinite(const CellBounds& b) {
    return std::isfinite(b.MinX) && std::isfinite(b.MaxX) && std::isfinite(b.MinY) && std::isfinite(b.MaxY);
}

// An entry spanning more columns than this is walked by every lane rather than copied into each.
constexpr std::size_t kWideColumns = 8;
// Columns per entry at most, so far-flung targets cannot make the columns outnumber them.
constexpr std::size_t kColumnsPerEntry = 2;

}  // namespace

void LaneColumns::Lay(std::span<const LaneEntry> entries, float minimumWidth) {
    columns_.clear();
    entries_.clear();
    wide_.clear();
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX;
    for (const LaneEntry& lane : entries) {
        if (!IsFinite(lane.Bounds)) continue;
        minX = std::min(minX, lane.Bounds.MinX);
        maxX = std::max(maxX, lane.Bounds.MaxX);
    }
    if (!(minX <= maxX)) {
        wide_.assign(entries.begin(), entries.end());
        return;
    }
    const std::size_t most = kColumnsPerEntry * entries.size() + 1;
    width_ = std::max(minimumWidth, (maxX - minX) / static_cast<float>(most));
    originX_ = minX;
    limitX_ = maxX;
    columns_.resize(static_cast<std::size_t>((maxX - minX) / width_) + 1);
    // Counted first, so each column is one run of entries_.
    const auto spans = [this](const LaneEntry& lane, std::size_t& first, std::size_t& last) {
        if (!IsFinite(lane.Bounds)) return false;
        first = ColumnOf(lane.Bounds.MinX);
        last = ColumnOf(lane.Bounds.MaxX);
        return last - first < kWideColumns;
    };
    std::size_t first = 0, last = 0;
    for (const LaneEntry& lane : entries) {
        if (!spans(lane, first, last)) {
            wide_.push_back(lane);
            continue;
        }
        for (std::size_t c = first; c <= last; ++c) ++columns_[c].Count;
    }
    std::uint32_t next = 0;
    for (Column& column : columns_) {
        column.First = next;
        next += column.Count;
        column.Count = 0;  // counts again as the entries are placed
    }
    entries_.resize(next);
    for (const LaneEntry& lane : entries) {
        if (!spans(lane, first, last)) continue;
        for (std::size_t c = first; c <= last; ++c) {
            Column& column = columns_[c];
            entries_[column.First + column.Count++] = lane;
            column.Tallest = std::max(column.Tallest, lane.Bounds.MaxY - lane.Bounds.MinY);
        }
    }
    for (const Column& column : columns_) {
        const auto begin = entries_.begin() + column.First;
        std::sort(begin, begin + column.Count,
                  [](const LaneEntry& a, const LaneEntry& b) { return a.Bounds.MinY < b.Bounds.MinY; });
    }
}

}  // namespace quorbit
