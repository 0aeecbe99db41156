#pragma once
// A packed set of sprites answered by name, stored as an ".spriteatlas" file (format in SpriteAssets.h).

#include <functional>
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
    // Looks names up without copying them into a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::vector<SpriteHandle> sprites_;
    std::unordered_map<std::string, SpriteHandle, NameHash, std::equal_to<>> byName_;
};

}  // namespace engine
