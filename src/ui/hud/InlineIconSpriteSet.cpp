/*
 * Turns one sprite into a text sprite asset with a single glyph and a single character, so that a
 * label can draw the icon inline. VisibleRect picks the texture area, and Build derives the
 * glyph's metrics from it, adds the character that points at the glyph, and gives the set a
 * material on the same texture. The lookup tables are updated only after both tables have their
 * entry.
 */
#include "ui/hud/InlineIconSpriteSet.h"

#include <algorithm>

#include "engine/render/PlatformShaders.h"
#include "engine/ui/Shader.h"

namespace quorbit::InlineIconSpriteSet {

engine::Rect VisibleRect(const engine::Sprite& sprite) {
    const engine::Rect texture = sprite.rect;
    if (sprite.packed || sprite.vertices.empty()) return texture;
    engine::Vector2 min = sprite.vertices.front();
    engine::Vector2 max = min;
    for (const engine::Vector2& vertex : sprite.vertices) {
        min = {std::min(min.x, vertex.x), std::min(min.y, vertex.y)};
        max = {std::max(max.x, vertex.x), std::max(max.y, vertex.y)};
    }
    const float pixels = std::max(sprite.pixelsPerUnit, 0.01f);
    // Vertices are measured in units from the pivot, so they are scaled to pixels and moved to the
    // pivot's place in the texture. For a 100 by 100 rect at the origin with its pivot at 0.5 and
    // 100 pixels per unit, vertices from -0.3 to 0.4 cover 20 to 90, a width of 70.
    const engine::Vector2 origin{texture.x + sprite.pivot.x * texture.width, texture.y + sprite.pivot.y * texture.height};
    const float x0 = std::clamp(origin.x + min.x * pixels, texture.x, texture.XMax());
    const float x1 = std::clamp(origin.x + max.x * pixels, texture.x, texture.XMax());
    const float y0 = std::clamp(origin.y + min.y * pixels, texture.y, texture.YMax());
    const float y1 = std::clamp(origin.y + max.y * pixels, texture.y, texture.YMax());
    // Measured after the clamp, so a mesh lying outside the sprite's rect also ends up with the
    // whole rect instead of an empty glyph.
    if (x1 - x0 >= 1 && y1 - y0 >= 1) return {x0, y0, x1 - x0, y1 - y0};
    return texture;
}

std::shared_ptr<const engine::TextSpriteAsset> Build(const std::string& iconName, const engine::SpriteHandle& sprite,
                                                     float scale, float advanceRatio, float bearingYRatio) {
    if (!sprite) return nullptr;
    auto set = std::make_shared<engine::TextSpriteAsset>();
    set->name = iconName;
    set->hashCode = engine::TextSpriteAsset::HashName(iconName);
    set->spriteSheet = sprite->texture;

    const engine::Rect rect = VisibleRect(*sprite);
    // A 70 by 60 rect with bearingYRatio 0.8 and advanceRatio 1.1 gets a vertical bearing of 48
    // and an advance of 77, which leaves 7 after the icon.
    set->glyphTable.push_back({.index = 0,
                               .metrics = {.width = rect.width,
                                           .height = rect.height,
                                           .horizontalBearingX = 0,
                                           .horizontalBearingY = rect.height * bearingYRatio,
                                           .horizontalAdvance = rect.width * advanceRatio},
                               .glyphRect = rect,
                               .scale = 1,
                               .sprite = sprite});
    set->characterTable.push_back({.unicode = 0xFFFE, .name = iconName, .glyphIndex = 0, .scale = scale});
    set->UpdateLookupTables();

    auto shader = engine::Shader::Find(engine::TextSpriteAsset::ShaderName);
    if (!shader) shader = engine::Shader::Find(engine::PlatformShaders::DefaultUI);
    set->material = std::make_shared<engine::Material>(std::move(shader));
    set->material->SetMainTexture(sprite->texture);
    return set;
}

}  // namespace quorbit::InlineIconSpriteSet
