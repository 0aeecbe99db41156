#include "engine/physics2d/detail/BoundsGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::detail {
namespace {

// An item filling more cells than this is tested apart by every query.
constexpr int kWideCells = 16;

// The finite values' range from their 1/32 to their 31/32 quantile, so a few far-out items do not
// stretch the cells; [0, 0] when none is finite.
std::pair<float, float> MiddleRange(std::vector<float>& values) {
    std::erase_if(values, [](float v) { return !std::isfinite(v); });
    if (values.empty()) return {0, 0};
    const auto count = static_cast<std::ptrdiff_t>(values.size());
    const auto low = values.begin() + count / 32;
    const auto high = values.begin() + (count - 1 - count / 32);
    std::nth_element(values.begin(), low, values.end());
    const float lowest = *low;  // the next step reorders from there on
    std::nth_element(low, high, values.end());
    return {lowest, *high};
}

// The finite values' median; 0 when none is finite.
float Median(std::vector<float>& values) {
    std::erase_if(values, [](float v) { return !std::isfinite(v); });
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// floor(offset * inverse) within [0, cells - 1]; NaN counts as 0.
int CellOf(float offset, float inverse, int cells) {
    const float cell = offset * inverse;
    if (!(cell >= 0)) return 0;
    if (cell >= static_cast<float>(cells)) return cells - 1;
    return static_cast<int>(cell);
}

}  // namespace

void BoundsGrid::Build(std::span<const Bounds2D> items) {
    entries_.clear();
    wide_.clear();
    cellStart_.clear();
    columns_ = rows_ = 0;
    if (items.empty()) return;
    const auto count = static_cast<float>(items.size());

    scratch_.clear();
    for (const Bounds2D& item : items) scratch_.push_back(item.Center().x);
    const auto [left, right] = MiddleRange(scratch_);
    scratch_.clear();
    for (const Bounds2D& item : items) scratch_.push_back(item.Center().y);
    const auto [bottom, top] = MiddleRange(scratch_);
    scratch_.clear();
    for (const Bounds2D& item : items) scratch_.push_back(std::max(item.max.x - item.min.x, item.max.y - item.min.y));
    const float typicalSize = Median(scratch_);

    // About one item per cell, a typical item in about one cell; at most 3 cells per item plus one,
    // since the cell is at least the spread's area per item and its longer side per item.
    const float width = std::min(right - left, std::numeric_limits<float>::max());
    const float height = std::min(top - bottom, std::numeric_limits<float>::max());
    float cell = std::max({std::sqrt(width / count * height), std::max(width, height) / count, typicalSize});
    if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(1.0f, std::max(width, height));
    origin_ = {left, bottom};
    inverseCell_ = {1 / cell, 1 / cell};
    columns_ = static_cast<int>(width / cell) + 1;
    rows_ = static_cast<int>(height / cell) + 1;

    ranges_.clear();
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (const Bounds2D& item : items) {
        ranges_.push_back(Cells(item));
        const CellRange& range = ranges_.back();
        if (range.Count() > kWideCells) continue;
        for (int row = range.row0; row <= range.row1; ++row)
            for (int column = range.column0; column <= range.column1; ++column) ++cellStart_[row * columns_ + column];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    entries_.resize(static_cast<std::size_t>(cellStart_.back()));
    // Each cell's count summed up to its end, then filled from the end down to its start.
    for (int item = static_cast<int>(items.size()) - 1; item >= 0; --item) {
        const CellRange& range = ranges_[item];
        if (range.Count() > kWideCells) {
            wide_.push_back({items[item], item});
            continue;
        }
        for (int row = range.row0; row <= range.row1; ++row)
            for (int column = range.column0; column <= range.column1; ++column)
                entries_[--cellStart_[row * columns_ + column]] = {items[item], item};
    }
}

void BoundsGrid::Overlapping(const Bounds2D& query, CandidateSet& found) const {
    for (const Entry& entry : wide_) found.AddIf(entry.item, entry.bounds.Overlaps(query));
    if (columns_ == 0) return;
    const CellRange range = Cells(query);
    for (int row = range.row0; row <= range.row1; ++row) {
        const int cells = row * columns_;
        const Entry* entry = entries_.data() + cellStart_[cells + range.column0];
        const Entry* end = entries_.data() + cellStart_[cells + range.column1 + 1];
        for (; entry < end; ++entry) found.AddIf(entry->item, entry->bounds.Overlaps(query));
    }
}

BoundsGrid::CellRange BoundsGrid::Cells(const Bounds2D& bounds) const {
    return {Column(bounds.min.x), Row(bounds.min.y), Column(bounds.max.x), Row(bounds.max.y)};
}

int BoundsGrid::Column(float x) const { return CellOf(x - origin_.x, inverseCell_.x, columns_); }

int BoundsGrid::Row(float y) const { return CellOf(y - origin_.y, inverseCell_.y, rows_); }

}  // namespace engine::detail
