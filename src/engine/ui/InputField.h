#pragma once
// A text entry. A click focuses it; while focused and usable it takes the typed text (Input::TypeText)
// one code point at a time: each passes the validator, which may change it or refuse it (by
// returning 0), and nothing is added past the character limit. The label shows the text; the
// placeholder shows while the text is empty.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField final : public Selectable, public IPointerClickHandler {
public:
    // Given the text so far, the index the character goes to and the character; returns the
    // character to add, or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t added)>;

    const std::string& GetText() const { return text_; }
    // Sets the text, cut to the character limit; raises OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Code points allowed; 0 for no limit. Lowering it cuts the text.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    void SetValidator(Validator validator) { validator_ = std::move(validator); }

    void SetTextComponent(Text* label);
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField() { focused_ = true; }
    // Ends editing: raises OnEndEdit with the text when it was focused.
    void DeactivateInputField();

    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    // Fields: interactable, text, characterLimit.
    void SetFields(const nlohmann::json& fields);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }

private:
    void Append(const std::string& typed);
    // Applies the limit and shows the text; returns whether the text changed.
    bool Store(std::string text);

    std::string text_;
    int characterLimit_ = 0;
    Validator validator_;
    Ref<Text> label_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
