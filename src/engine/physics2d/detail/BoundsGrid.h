#pragma once
// A flat grid of cells over items' bounds, for overlap queries: each cell lists the items whose
// bounds meet it, all lists in one array. The cells span the crowded middle of the items' centres
// and are about as large as a typical item and the spacing between items; an item beyond the middle
// counts in the border cells, and one that would fill many cells is kept apart and tested by every
// query, so far-out and huge items cost little.

#include <span>
#include <vector>

#include "engine/physics2d/detail/Bounds2D.h"
#include "engine/physics2d/detail/CandidateSet.h"

namespace engine::detail {

class BoundsGrid {
public:
    void Build(std::span<const Bounds2D> items);

    // Adds the items whose bounds overlap the query's; the set has room for them.
    void Overlapping(const Bounds2D& query, CandidateSet& found) const;

private:
    struct Entry {
        Bounds2D bounds;
        int item = 0;
    };
    struct CellRange {
        int column0 = 0, row0 = 0, column1 = 0, row1 = 0;  // inclusive
        int Count() const { return (column1 - column0 + 1) * (row1 - row0 + 1); }
    };

    CellRange Cells(const Bounds2D& bounds) const;
    int Column(float x) const;
    int Row(float y) const;

    Vector2 origin_;
    Vector2 inverseCell_;  // cells per world unit
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cellStart_;  // cell c's entries: entries_[cellStart_[c], cellStart_[c + 1])
    std::vector<Entry> entries_;
    std::vector<Entry> wide_;
    std::vector<CellRange> ranges_;  // per item while building
    std::vector<float> scratch_;     // while building
};

}  // namespace engine::detail
