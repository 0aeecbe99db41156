/*
 * Keeps one corner and the size, and works out the far corner, the centre and both tests from them
 * on each call, so changing x or y moves the whole rectangle.
 */
#pragma once
// Axis-aligned rectangle by its minimum corner and size.

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // Edges inclusive at the minimum, exclusive at the maximum.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict on all four sides, so rectangles that only share an edge do not overlap: x from 0 to
    // 2 against x from 2 to 4 fails on 2 < 2.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
