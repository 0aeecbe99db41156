/*
 * Works out a label's shown text and loads its fields. VisibleText walks text_ from one bracketed
 * tag to the next, copies the plain run before each, and lets IsStyleTag decide whether the tag
 * itself is dropped.
 */
#include "engine/ui/Text.h"

#include <array>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"

namespace engine {
namespace {

// Tags that only style the text; a tag by any other name (sprites, or a plain "<" in the text) stays.
bool IsStyleTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 10> names{"b",    "i",     "u",    "s",    "color",
                                                            "size", "alpha", "mark", "font", "material"};
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    // The name ends at the first equals sign or space, so color=red is matched as color. With
    // neither present, end is npos and substr takes the whole tag.
    const std::size_t end = tag.find_first_of("= ");
    const std::string_view name = tag.substr(0, end);
    for (std::string_view known : names)
        if (name == known) return true;
    return false;
}

}  // namespace

std::string Text::VisibleText() const {
    if (!richText_) return text_;
    std::string shown;
    std::size_t at = 0;
    while (at < text_.size()) {
        const std::size_t open = text_.find('<', at);
        if (open == std::string::npos) break;
        const std::size_t close = text_.find('>', open);
        // An opening bracket that is never closed ends the scan, and the append after the loop
        // keeps it and the rest as plain text.
        if (close == std::string::npos) break;
        const std::string_view tag = std::string_view(text_).substr(open + 1, close - open - 1);
        shown.append(text_, at, open - at);
        if (!IsStyleTag(tag)) shown.append(text_, open, close - open + 1);
        // Continues past the closing bracket whether or not the tag was kept, so each pass moves
        // forward and the loop ends.
        at = close + 1;
    }
    // When the text ends in a tag, at equals the size, which append accepts and adds nothing.
    shown.append(text_, at, std::string::npos);
    return shown;
}

void Text::SetFields(const nlohmann::json& fields) {
    SetGraphicFields(fields);
    ui_fields::Read(fields, "text", text_);
    ui_fields::Read(fields, "font", font_);
    ui_fields::Read(fields, "fontSize", fontSize_);
    ui_fields::Read(fields, "autoSize", autoSize_);
    ui_fields::Read(fields, "fontSizeMin", fontSizeMin_);
    ui_fields::Read(fields, "fontSizeMax", fontSizeMax_);
    ui_fields::Read(fields, "richText", richText_);
}

ENGINE_REGISTER_COMPONENT(Text, "Text");

}  // namespace engine
