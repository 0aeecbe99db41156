#pragma once
// A label: text in a font named by its asset name, drawn with the font's material, at a size (or sized to
// fit with auto size).
// With rich text, style tags (<b>, <color=…>, …) shape the text and are not shown; inline sprite
// tags (<sprite …>) stand for an icon of the label's inline sprite set and are kept in the shown text.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The font asset's name; empty uses the default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    // The material the font is drawn with, shared with every label that names it; none draws with the
    // font's own.
    const std::shared_ptr<const Material>& FontSharedMaterial() const { return fontMaterial_; }
    void SetFontSharedMaterial(std::shared_ptr<const Material> material) { fontMaterial_ = std::move(material); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { autoSize_ = value; }
    // The range auto size picks a size from.
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size) { fontSizeMin_ = size; }
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size) { fontSizeMax_ = size; }
    bool RichText() const { return richText_; }
    void SetRichText(bool value) { richText_ = value; }
    // The inline sprite set the sprite tags are drawn from; none uses the renderer's default set.
    const std::shared_ptr<const TextSpriteAsset>& SpriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(std::shared_ptr<const TextSpriteAsset> asset) { spriteAsset_ = std::move(asset); }

    // The text as shown: without style tags when rich text is on, sprite tags kept.
    std::string VisibleText() const;

    // Fields: text, color, raycastTarget, font, fontSize, autoSize, fontSizeMin, fontSizeMax, richText.
    void SetFields(const nlohmann::json& fields);

private:
    std::string text_;
    std::string font_;
    std::shared_ptr<const Material> fontMaterial_;
    std::shared_ptr<const TextSpriteAsset> spriteAsset_;
    float fontSize_ = 36;
    bool autoSize_ = false;
    float fontSizeMin_ = 18;
    float fontSizeMax_ = 72;
    bool richText_ = true;
};

}  // namespace engine
