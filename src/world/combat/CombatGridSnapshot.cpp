/*
 * Lays out evenly spaced column and row centres and answers lookups between cells and world
 * positions. Capture turns raw measurements into positive lengths first, then fills both centre
 * lists from them; the lookups read only those lists.
 */
#include "world/combat/CombatGridSnapshot.h"

#include <algorithm>
#include <cmath>

namespace quorbit {

namespace {

// The sign is dropped and zero is lifted: -1.2 is stored as 1.2 and 0 as 0.001, so steps stay
// positive and the centres ascend.
float Extent(float value) { return std::max(std::fabs(value), CombatGridSnapshot::MinimumCellExtent); }

void LayOut(std::vector<float>& centers, float center, int count, float step) {
    centers.resize(static_cast<std::size_t>(std::max(count, 1)));
    // The middle index falls between two cells for an even count: 4 columns of step 2 around x =
    // 10 give middle 1.5 and centres 7, 9, 11, 13.
    const float middle = (static_cast<float>(centers.size()) - 1) * 0.5f;
    for (std::size_t i = 0; i < centers.size(); ++i) centers[i] = center + (static_cast<float>(i) - middle) * step;
}

}  // namespace

CombatGridSnapshot::CombatGridSnapshot(engine::Vector2 center, int columns, int rows, float columnStep, float rowStep,
                                       float cellWidth, float cellHeight) {
    Capture(center, columns, rows, columnStep, rowStep, cellWidth, cellHeight);
}

void CombatGridSnapshot::Capture(engine::Vector2 center, int columns, int rows, float columnStep, float rowStep,
                                 float cellWidth, float cellHeight) {
    center_ = center;
    columnStep_ = Extent(columnStep);
    rowStep_ = Extent(rowStep);
    cellWidth_ = Extent(cellWidth);
    cellHeight_ = Extent(cellHeight);
    LayOut(columnCenters_, center.x, columns, columnStep_);
    LayOut(rowCenters_, center.y, rows, rowStep_);
}

bool CombatGridSnapshot::TryWorldCenter(int column, int row, engine::Vector2& worldCenter) const {
    worldCenter = {};
    if (column < 0 || column >= Columns() || row < 0 || row >= Rows()) return false;
    worldCenter = {columnCenters_[static_cast<std::size_t>(column)], rowCenters_[static_cast<std::size_t>(row)]};
    return true;
}

int CombatGridSnapshot::NearestIndex(std::span<const float> centers, float value) {
    // Also keeps an empty span away from centers[0] below.
    if (centers.size() < 2) return 0;
    std::size_t best = 0;
    float bestDistance = std::fabs(value - centers[0]);
    for (std::size_t i = 1; i < centers.size(); ++i) {
        const float distance = std::fabs(value - centers[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<int>(best);
}

}  // namespace quorbit
