#pragma once
// Interface icon sprites by name, through the shared resource manager, and the same icons inline in
// labels: sprite tags for the text and one inline sprite set per icon for the label. Found icons, tags and
// sets are kept for the process (tests reset them with the statics); a missed icon is asked again next
// time. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSpriteAsset.h"

namespace quorbit {

class UIIconProvider {
public:
    UIIconProvider() = delete;

    static constexpr std::string_view IconFolder = "Sprites/UI/Icon";
    static constexpr std::string_view SubjugationIconFolder = "Sprites/UI/Contents/Subjugation";
    // An inline icon's top above the baseline, as a share of its height.
    static constexpr float InlineIconBearingYRatio = 0.78f;
    // The pen's advance past an inline icon, as a share of its width.
    static constexpr float DefaultInlineIconAdvanceRatio = 1.08f;

    // The sprite at "Sprites/UI/Icon/" + name, else "Sprites/UI/Contents/Subjugation/" + name, else the bare
    // name; none for a blank name or when missing.
    static engine::SpriteHandle GetSprite(const std::string& iconName);

    // <sprite name="…">; empty for a blank name.
    static std::string InlineSpriteTag(const std::string& iconName);
    // The tag inside <voffset=…em>…</voffset>, the offset written as "0.###"; the plain tag when the
    // offset is below 0.001 em either way.
    static std::string InlineSpriteTag(const std::string& iconName, float verticalOffsetEm);

    // Gives the label the icon's inline sprite set when one can be made; nothing without a label.
    static void ApplySpriteAsset(engine::Text* label, const std::string& iconName, float scale = 1,
                                 float advanceRatio = DefaultInlineIconAdvanceRatio);
    // One glyph of the icon's visible pixels (transparent margins of a tight mesh left out), bearing
    // InlineIconBearingYRatio of its height, advance advanceRatio of its width, and one character named after
    // the icon at the scale; scale and ratio below 0.01 count as 0.01. None for a blank name or a missing icon.
    static std::shared_ptr<const engine::TextSpriteAsset> AspectPreservedSpriteAsset(const std::string& iconName,
                                                                                     float scale, float advanceRatio);

    static void ResetStatics();
};

}  // namespace quorbit
