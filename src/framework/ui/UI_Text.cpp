/*
 * Gives access to the text and colour of the toolkit label, with Label() as the single lookup
 * behind the reads and writes.
 */
#include "framework/ui/UI_Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace halvicorn {

engine::Text* UI_Text::Label() {
    if (!label_) label_ = GetGameObject().GetComponent<engine::Text>();
    return label_.Get();
}

std::optional<std::string> UI_Text::Text() {
    const engine::Text* label = Label();
    // Keeps a missing label apart from an empty one: the first gives no value, the second an empty
    // string.
    if (!label) return std::nullopt;
    return label->GetText();
}

void UI_Text::SetText(std::string text) {
    if (engine::Text* label = Label()) label->SetText(std::move(text));
}

engine::Color UI_Text::Color() {
    const engine::Text* label = Label();
    return label ? label->GetColor() : engine::Color::White();
}

void UI_Text::SetColor(engine::Color color) {
    if (engine::Text* label = Label()) label->SetColor(color);
}

ENGINE_REGISTER_COMPONENT(UI_Text, "UI_Text");

}  // namespace halvicorn
