#pragma once
// Interface icon sprites by name. Least form until the HUD lands: no icon is shipped yet, so every
// lookup misses and callers use their fallbacks.

#include <string>

#include "engine/render/Sprite.h"

namespace quorbit {

class UIIconProvider {
public:
    UIIconProvider() = delete;

    // The icon of the name; none when missing.
    static engine::SpriteHandle GetSprite(const std::string& iconName) {
        (void)iconName;
        return nullptr;
    }
};

}  // namespace quorbit
