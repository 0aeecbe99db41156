#pragma once
// Where a backdrop layer's tile grid sits: its scroll phase, which grows along the direction of travel
// so the tiles move the opposite way, and the grid centre each tiling mode gives. World units.

#include "engine/math/Vector.h"
#include "stage/backdrop/BackdropTiling.h"

namespace quorbit {

// What the grid centre depends on besides the mode.
struct BackdropGridInput {
    engine::Vector3 CameraPosition;
    // The layer's scroll phase and authored offset.
    engine::Vector2 Scroll;
    engine::Vector2 Offset;
    engine::Vector2 TileSize;
    // The camera's position when the layer was made.
    engine::Vector3 MapCenter;
};

class BackdropScroll {
public:
    BackdropScroll() = delete;

    // The phase after dt seconds of travel along the (normalised) direction at speed.
    static engine::Vector2 Advance(engine::Vector2 phase, engine::Vector3 direction, float speed, float dt);
    // The value wrapped into [0, length].
    static float Repeat(float value, float length);
    // The world point of the grid's centre tile (column 0, row 0): the map centre for the three-tile
    // map, the camera plus the offset for a single tile, a point of the world grid through the offset
    // when world-locked, and the camera less the wrapped phase when scrolling.
    static engine::Vector2 GridCenter(BackdropTilingMode mode, const BackdropGridInput& input);
};

}  // namespace quorbit
