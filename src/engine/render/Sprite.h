#pragma once
// A named region of a texture, shared through handles by images and sprite renderers.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Sprite {
    std::string name;
    // Pixels of the texture that the sprite covers.
    Rect rect;
    // Fraction of the rect that is its origin, from the bottom left.
    Vector2 pivot{0.5f, 0.5f};
    // Pixels kept unstretched when drawn sliced: left, bottom, right, top.
    Vector4 border;
    float pixelsPerUnit = 100;
    // The pixels drawn; none for sprites that only name a region (atlas and sheet records).
    Texture2DHandle texture;
    // Outline of the drawn mesh in local units around the pivot; empty when the whole rect is drawn.
    std::vector<Vector2> vertices;
    // Placed by an atlas's packer, so the vertices say nothing about the rect.
    bool packed = false;

    bool HasBorder() const { return border.x != 0 || border.y != 0 || border.z != 0 || border.w != 0; }
    // Size in local units.
    Vector2 UnitSize() const { return pixelsPerUnit > 0 ? rect.Size() / pixelsPerUnit : Vector2::Zero(); }
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace engine
