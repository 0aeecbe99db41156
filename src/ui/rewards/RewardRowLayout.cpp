/*
 * Computes a row in two steps: Of settles gap, cell size and shifts for a given width, and
 * CellPosition derives each centre from those stored values alone.
 */
#include "ui/rewards/RewardRowLayout.h"

#include <algorithm>

namespace quorbit {

RewardRowLayout RewardRowLayout::Of(int count, float width, const std::optional<Reference>& reference, float height,
                                    float verticalOffsetRatio) {
    RewardRowLayout layout;
    layout.count = std::max(count, 1);
    const float n = static_cast<float>(layout.count);
    // All gaps together take at most 8% of the width: five cells in 400 get 400 x 0.08 / 4 = 8
    // each, while three in 1000 would get 40 and are held to 16. A single cell has no gap, which
    // also avoids dividing by zero.
    layout.gap = layout.count >= 2 ? std::min(width * 0.08f / (n - 1), CellGap) : 0;
    const float gaps = layout.gap * (n - 1);
    if (reference) {
        float scale = 1;
        // Only the cells shrink, not the gaps: three 180-wide cells in 400 have gaps of 32, so the
        // scale is 368 / 540, about 0.68. The floor of 0.01 keeps the size positive when the width
        // is tiny.
        if (gaps + reference->size.x * n > width) scale = std::max((width - gaps) / (reference->size.x * n), 0.01f);
        layout.cellSize = reference->size * scale;
        layout.xShift = reference->offset.x;
        layout.rowY = reference->offset.y;
    } else {
        const float side = std::min(std::max((width - gaps) / n, 1.0f), PreferredCellSize);
        layout.cellSize = {side, side};
        layout.rowY = -std::min(height * verticalOffsetRatio, 60.0f);
    }
    return layout;
}

engine::Vector2 RewardRowLayout::CellPosition(int i) const {
    const float total = gap * static_cast<float>(count - 1) + cellSize.x * static_cast<float>(count);
    // Three cells of 100 with gap 10 total 320, so without a shift their centres are 50 - 160 =
    // -110, then 0 and 110.
    return {cellSize.x / 2 + xShift - total / 2 + (gap + cellSize.x) * static_cast<float>(i), rowY};
}

}  // namespace quorbit
