#pragma once
// Sprites the game makes once and shares for the whole process.

#include <memory>

#include "engine/render/Sprite.h"

namespace quorbit {

class SharedSprite {
public:
    SharedSprite() = delete;

    // A 1 x 1 white square, one unit across, pivot at its centre.
    static const engine::SpriteHandle& Square() {
        static const engine::SpriteHandle square = std::make_shared<const engine::Sprite>(
            engine::Sprite{.name = "Square", .rect = {0, 0, 1, 1}, .pivot = {0.5f, 0.5f}, .pixelsPerUnit = 1});
        return square;
    }
};

}  // namespace quorbit
