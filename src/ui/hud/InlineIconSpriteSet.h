#pragma once
// Builds the inline sprite set that shows one icon inside a label: one glyph over the icon's visible pixels
// and one character named after the icon.

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextSpriteAsset.h"

namespace quorbit::InlineIconSpriteSet {

// The sprite's pixels inside its texture, narrowed to the bounds of its mesh when it has one of its own
// (not packed) that covers at least a pixel each way: a tightly cut sprite loses its transparent margins.
engine::Rect VisibleRect(const engine::Sprite& sprite);

// The set named after the icon, sheet and material from the sprite's texture; glyph 0 of the visible rect
// with bearing bearingYRatio of its height and advance advanceRatio of its width; character 0xFFFE at the
// scale. The material's shader is the renderer's sprite shader, else the default interface shader.
std::shared_ptr<const engine::TextSpriteAsset> Build(const std::string& iconName, const engine::SpriteHandle& sprite,
                                                     float scale, float advanceRatio, float bearingYRatio);

}  // namespace quorbit::InlineIconSpriteSet
