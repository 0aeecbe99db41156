#pragma once
// A packed set of sprites answered by name, stored as an ".spriteatlas" file (format in SpriteAssets.h).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    // The first sprite of each name is the one found.
    explicit SpriteAtlas(std::vector<SpriteHandle> sprites);

    // The atlas at the resource path ("Atlases/Weapon"); none when missing or malformed.
    static std::optional<SpriteAtlas> Load(std::string_view path);

    // The sprite of that name; none when the atlas holds none.
    SpriteHandle GetSprite(std::string_view name) const;
    std::size_t SpriteCount() const { return sprites_.size(); }

private:
    std::vector<SpriteHandle> sprites_;
    std::unordered_map<std::string, SpriteHandle> byName_;
};

}  // namespace engine
