#pragma once
// An inline sprite set of the text renderer: the pictures that a label's sprite tags (<sprite name="…">)
// stand for. Glyphs place a picture (metrics in pixels of the sheet), characters name a glyph; the lookups
// answer only after UpdateLookupTables, which is called again whenever the tables change.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Material.h"

namespace engine {

struct TextSpriteGlyphMetrics {
    float width = 0;
    float height = 0;
    float horizontalBearingX = 0;
    // From the baseline up to the glyph's top.
    float horizontalBearingY = 0;
    // How far the pen moves past the glyph.
    float horizontalAdvance = 0;
};

struct TextSpriteGlyph {
    std::uint32_t index = 0;
    TextSpriteGlyphMetrics metrics;
    // Pixels of the sheet the glyph shows.
    Rect glyphRect;
    float scale = 1;
    SpriteHandle sprite;
};

struct TextSpriteCharacter {
    std::uint32_t unicode = 0;
    std::string name;
    std::uint32_t glyphIndex = 0;
    float scale = 1;
};

class TextSpriteAsset {
public:
    // The shader the renderer draws inline sprites with.
    static constexpr std::string_view ShaderName = "Text/Sprite";

    // The renderer's 32-bit hash of a name, as sets and tags are matched by.
    static std::int32_t HashName(std::string_view name);

    std::string name;
    std::int32_t hashCode = 0;
    TextureHandle spriteSheet;
    std::shared_ptr<Material> material;
    std::vector<TextSpriteGlyph> glyphTable;
    std::vector<TextSpriteCharacter> characterTable;

    // Rebuilds the lookups from the glyph and character tables.
    void UpdateLookupTables();
    // The character a sprite tag names, or nullptr.
    const TextSpriteCharacter* CharacterByName(std::string_view characterName) const;
    // The glyph of that index, or nullptr.
    const TextSpriteGlyph* GlyphByIndex(std::uint32_t glyphIndex) const;

private:
    std::unordered_map<std::string, std::size_t> characterByName_;
    std::unordered_map<std::uint32_t, std::size_t> glyphByIndex_;
};

}  // namespace engine
