#pragma once
// A label: text in a font named by its asset name, at a size (or sized to fit with auto size).
// With rich text, style tags (<b>, <color=…>, …) shape the text and are not shown; inline sprite
// tags (<sprite …>) stand for an icon and are kept in the shown text.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The font asset's name; empty uses the default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { autoSize_ = value; }
    bool RichText() const { return richText_; }
    void SetRichText(bool value) { richText_ = value; }

    // The text as shown: without style tags when rich text is on, sprite tags kept.
    std::string VisibleText() const;

    // Fields: text, color, raycastTarget, font, fontSize, autoSize, richText.
    void SetFields(const nlohmann::json& fields);

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 36;
    bool autoSize_ = false;
    bool richText_ = true;
};

}  // namespace engine
