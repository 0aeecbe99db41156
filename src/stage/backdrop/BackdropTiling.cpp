/*
 * Turns a layer's flags into a tiling mode, the mode into a list of grid slots, and the view and
 * sprite sizes into a tile scale.
 */
#include "stage/backdrop/BackdropTiling.h"

#include <algorithm>

namespace quorbit {

BackdropTilingMode BackdropTiling::ModeOf(bool worldLocked, bool singleTile, bool horizontalThreeTileMap) {
    if (horizontalThreeTileMap) return BackdropTilingMode::HorizontalThreeTileMap;
    if (singleTile) return BackdropTilingMode::SingleTile;
    return worldLocked ? BackdropTilingMode::WorldLocked : BackdropTilingMode::Scrolling;
}

std::vector<BackdropTileSlot> BackdropTiling::Slots(BackdropTilingMode mode) {
    if (mode == BackdropTilingMode::HorizontalThreeTileMap) return {{-1, 0}, {0, 0}, {1, 0}};
    // The range counts tiles on each side of the centre, so 2 gives 5 x 5, or 25 slots.
    const int range = mode == BackdropTilingMode::SingleTile    ? 0
                      : mode == BackdropTilingMode::WorldLocked ? WorldLockedTileRange
                                                                : ScrollingTileRange;
    std::vector<BackdropTileSlot> slots;
    slots.reserve(static_cast<std::size_t>((2 * range + 1) * (2 * range + 1)));
    for (int row = -range; row <= range; ++row)
        for (int column = -range; column <= range; ++column) slots.push_back({column, row});
    return slots;
}

float BackdropTiling::Cover(engine::Vector2 viewSize, engine::Vector2 spriteSize, float layerScale) {
    // A 16 x 9 view with a 4 x 3 sprite needs 4 and 3; the larger, 4, covers both axes. Sprite
    // sizes must not be 0.
    return std::max({viewSize.x / spriteSize.x, viewSize.y / spriteSize.y, 1.0f}) * layerScale;
}

}  // namespace quorbit
