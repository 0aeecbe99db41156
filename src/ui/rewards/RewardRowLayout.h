#pragma once
// Where the cells of a reward row go: a centred horizontal row that fits the available width, either of
// square cells up to PreferredCellSize or of copies of an authored reference cell, shrunk to fit.

#include <optional>

#include "engine/math/Vector.h"

namespace quorbit {

struct RewardRowLayout {
    static constexpr float PreferredCellSize = 180;
    static constexpr float CellGap = 16;

    // An authored cell in the row's local space: its size and its centre's offset from the row's centre.
    struct Reference {
        engine::Vector2 size;
        engine::Vector2 offset;
    };

    // count cells (at least 1) in width; without a reference the row sits min(height x
    // verticalOffsetRatio, 60) below the centre.
    static RewardRowLayout Of(int count, float width, const std::optional<Reference>& reference, float height,
                              float verticalOffsetRatio);

    // Anchored position of cell i (from 0) about the row's centre.
    engine::Vector2 CellPosition(int i) const;

    int count = 0;
    float gap = 0;
    engine::Vector2 cellSize;
    float xShift = 0;
    float rowY = 0;
};

}  // namespace quorbit
