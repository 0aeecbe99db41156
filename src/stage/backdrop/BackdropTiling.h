#pragma once
// The four ways a backdrop layer tiles the view, and the size of its tiles. Every tile covers the
// whole view, so a 3 x 3 grid (5 x 5 when fixed in the world) always hides the view's edges.

#include <vector>

#include "engine/math/Vector.h"

namespace quorbit {

enum class BackdropTilingMode {
    // The grid follows the camera and shifts with the scroll phase.
    Scrolling,
    // The grid is fixed in the world; the camera moves over it.
    WorldLocked,
    // One picture fixed to the camera.
    SingleTile,
    // A strip of three tiles fixed around the map centre.
    HorizontalThreeTileMap,
};

// A tile's place in its layer's grid, in tiles from the grid centre.
struct BackdropTileSlot {
    int Column = 0;
    int Row = 0;
};

class BackdropTiling {
public:
    BackdropTiling() = delete;

    static constexpr int ScrollingTileRange = 1;
    static constexpr int WorldLockedTileRange = 2;

    // The three-tile map wins over both other flags, a single tile over world-locking.
    static BackdropTilingMode ModeOf(bool worldLocked, bool singleTile, bool horizontalThreeTileMap);
    // The mode's slots, rows outer and columns inner: 3 x 3, 5 x 5, one, or three in row 0.
    static std::vector<BackdropTileSlot> Slots(BackdropTilingMode mode);
    // How many times its sprite's size (world units at scale 1) a tile is drawn so it covers the view:
    // never less than once, then times the layer's scale.
    static float Cover(engine::Vector2 viewSize, engine::Vector2 spriteSize, float layerScale);
};

}  // namespace quorbit
