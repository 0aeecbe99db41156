#pragma once
// A sprite as the renderers see it: a name, a size in pixels, how many pixels make one world unit
// and the pivot, the point that sits on the object's origin.

#include <string>

#include "engine/math/Vector.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 pixelSize;
    float pixelsPerUnit = 100;
    // Fraction of the size from the bottom left.
    Vector2 pivot{0.5f, 0.5f};

    // Size in local units.
    Vector2 UnitSize() const { return pixelsPerUnit > 0 ? pixelSize / pixelsPerUnit : Vector2::Zero(); }
};

}  // namespace engine
