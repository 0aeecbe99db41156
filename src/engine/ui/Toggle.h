#pragma once
// An on/off control; a click flips it. Changing the state raises OnValueChanged with the new state,
// except through SetIsOnWithoutNotify.

#include <nlohmann/json.hpp>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    // Raises OnValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    // Fields: interactable, isOn.
    void SetFields(const nlohmann::json& fields);

    void OnPointerClick(PointerEventData& event) override;

private:
    bool isOn_ = true;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
