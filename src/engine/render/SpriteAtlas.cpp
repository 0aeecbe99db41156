/*
 * Indexes an atlas's sprites by name while keeping the full list beside the index.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/render/SpriteAssets.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::vector<SpriteHandle> sprites) : sprites_(std::move(sprites)) {
    // Handles must not be null here. With names A, A, B the index holds two entries while
    // SpriteCount still answers 3.
    for (const SpriteHandle& sprite : sprites_) byName_.try_emplace(sprite->name, sprite);
}

std::optional<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    auto sprites = SpriteAssets::LoadFile(path, SpriteAssets::kAtlasExtension);
    if (!sprites) return std::nullopt;
    return SpriteAtlas(std::move(*sprites));
}

SpriteHandle SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

}  // namespace engine
