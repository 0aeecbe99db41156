/*
 * Computes scroll phases and grid centres without keeping state; wrapping the phase by the tile
 * size lets a small grid stand in for an endless one.
 */
#include "stage/backdrop/BackdropScroll.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace quorbit {

engine::Vector2 BackdropScroll::Advance(engine::Vector2 phase, engine::Vector3 direction, float speed, float dt) {
    return {phase.x + direction.x * speed * dt, phase.y + direction.y * speed * dt};
}

float BackdropScroll::Repeat(float value, float length) {
    // Floor rounds down, so negative values wrap upwards too: -1 with length 4 gives 3. The length
    // must not be 0.
    return engine::Mathf::Clamp(value - std::floor(value / length) * length, 0, length);
}

engine::Vector2 BackdropScroll::GridCenter(BackdropTilingMode mode, const BackdropGridInput& input) {
    const engine::Vector3 p = input.CameraPosition;
    switch (mode) {
        case BackdropTilingMode::HorizontalThreeTileMap:
            return {input.MapCenter.x, input.MapCenter.y};
        case BackdropTilingMode::SingleTile:
            return {p.x + input.Offset.x, p.y + input.Offset.y};
        case BackdropTilingMode::WorldLocked:
            // With tile 4, offset 1 and no scroll, cameras at 10 and 12 both give 9; at 13 the
            // centre jumps to 13.
            return {p.x - Repeat(p.x + input.Scroll.x - input.Offset.x, input.TileSize.x),
                    p.y - Repeat(p.y + input.Scroll.y - input.Offset.y, input.TileSize.y)};
        case BackdropTilingMode::Scrolling:
            break;
    }
    return {p.x - Repeat(input.Scroll.x - input.Offset.x, input.TileSize.x),
            p.y - Repeat(input.Scroll.y - input.Offset.y, input.TileSize.y)};
}

}  // namespace quorbit
