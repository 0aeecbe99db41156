#pragma once
// Interface icon sprites by name, through the shared resource manager. Found icons are kept for the
// process (tests reset them with the statics); a miss is asked again next time. Main thread only.

#include <string>

#include "engine/render/Sprite.h"

namespace quorbit {

class UIIconProvider {
public:
    UIIconProvider() = delete;

    // The sprite at "Sprites/UI/Icon/" + name, else "Sprites/UI/Contents/Subjugation/" + name, else the bare
    // name; none when missing.
    static engine::SpriteHandle GetSprite(const std::string& iconName);

    static void ResetStatics();
};

}  // namespace quorbit
