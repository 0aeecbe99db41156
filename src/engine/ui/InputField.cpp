/*
 * Keeps a text entry's content, its label and its placeholder in step. Every change of the text
 * ends in Store, which cuts it to the limit, updates both graphics and tells whether the text
 * differs; SetText raises the change event on that answer. Typed text comes from the frame's input
 * events through Update and Append.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Input.h"
#include "engine/ui/JsonFields.h"

namespace engine {

void InputField::SetText(std::string text) {
    if (Store(std::move(text))) onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) { Store(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Stores the current text again under the new limit: with "hello" and a limit of 3 it becomes
    // "hel" and listeners are told; text that already fits raises nothing.
    SetText(text_);
}

void InputField::SetTextComponent(Text* label) {
    label_ = label;
    // The text is unchanged; this makes the new label show it at once.
    Store(text_);
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Store(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again returns early
    // instead of raising it twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& event) {
    if (!Usable() || !event.IsPrimary()) return;
    event.Use();
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_ || !IsInteractable()) return;
    for (const InputEvent& event : Input::Events())
        if (event.type == InputEventType::Text) Append(event.text);
}

void InputField::Append(const std::string& typed) {
    std::u32string codePoints = Unicode::ToCodePoints(text_);
    bool added = false;
    for (char32_t c : Unicode::ToCodePoints(typed)) {
        // Counts code points, not bytes. With "ab", a limit of 3 and "cde" typed, c is added and
        // the loop stops at d. Refused characters use up no room.
        if (characterLimit_ > 0 && static_cast<int>(codePoints.size()) >= characterLimit_) break;
        const std::string current = Unicode::FromCodePoints(codePoints);
        const char32_t kept = validator_ ? validator_(current, static_cast<int>(codePoints.size()), c) : c;
        if (kept == 0) continue;
        codePoints.push_back(kept);
        added = true;
    }
    // One change event covers the whole typed piece, not one per character.
    if (added) SetText(Unicode::FromCodePoints(codePoints));
}

bool InputField::Store(std::string text) {
    if (characterLimit_ > 0) {
        std::u32string codePoints = Unicode::ToCodePoints(text);
        if (static_cast<int>(codePoints.size()) > characterLimit_) {
            codePoints.resize(static_cast<std::size_t>(characterLimit_));
            text = Unicode::FromCodePoints(codePoints);
        }
    }
    const bool changed = text != text_;
    text_ = std::move(text);
    if (Text* label = label_.Get()) label->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
    return changed;
}

void InputField::SetFields(const nlohmann::json& fields) {
    SetSelectableFields(fields);
    // Starts from the current text, so fields that bring only a lower limit still cut it.
    std::string text = text_;
    ui_fields::Read(fields, "text", text);
    ui_fields::Read(fields, "characterLimit", characterLimit_);
    if (characterLimit_ < 0) characterLimit_ = 0;
    SetTextWithoutNotify(std::move(text));
}

ENGINE_REGISTER_COMPONENT(InputField, "InputField");

}  // namespace engine
