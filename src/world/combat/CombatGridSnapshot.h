#pragma once
// The column and row centres of one captured formation grid. Column 0 lies at the smallest x and row 0
// at the smallest y; the centres are symmetric about Center.

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace quorbit {

class CombatGridSnapshot {
public:
    // The floor of every stored length.
    static constexpr float MinimumCellExtent = 0.001f;

    // Columns and rows below 1 become 1; each length is stored as |value|, at least MinimumCellExtent.
    CombatGridSnapshot(engine::Vector2 center, int columns, int rows, float columnStep, float rowStep, float cellWidth,
                       float cellHeight);
    // Lays the grid out again as the constructor would, in the storage it already holds.
    void Capture(engine::Vector2 center, int columns, int rows, float columnStep, float rowStep, float cellWidth,
                 float cellHeight);

    engine::Vector2 Center() const { return center_; }
    int Columns() const { return static_cast<int>(columnCenters_.size()); }
    int Rows() const { return static_cast<int>(rowCenters_.size()); }
    float ColumnStep() const { return columnStep_; }
    float RowStep() const { return rowStep_; }
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }
    std::span<const float> ColumnCenters() const { return columnCenters_; }
    std::span<const float> RowCenters() const { return rowCenters_; }

    // The cell's world centre; false (and (0, 0)) outside the grid.
    bool TryWorldCenter(int column, int row, engine::Vector2& worldCenter) const;
    int NearestColumn(float worldX) const { return NearestIndex(columnCenters_, worldX); }
    int NearestRow(float worldY) const { return NearestIndex(rowCenters_, worldY); }
    // The index of the centre nearest the value, the lower index on a tie; 0 for fewer than two centres.
    static int NearestIndex(std::span<const float> centers, float value);

private:
    engine::Vector2 center_;
    float columnStep_ = 0, rowStep_ = 0, cellWidth_ = 0, cellHeight_ = 0;
    std::vector<float> columnCenters_, rowCenters_;
};

}  // namespace quorbit
