/*
 * Flips a state on a primary click and tells listeners about each change.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    // Stored before the listeners run, so they read the new state from IsOn.
    isOn_ = value;
    onValueChanged_.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (!Usable() || !event.IsPrimary()) return;
    event.Use();
    SetIsOn(!isOn_);
}

void Toggle::SetFields(const nlohmann::json& fields) {
    SetSelectableFields(fields);
    // Written straight to the field, so loading raises no event.
    ui_fields::Read(fields, "isOn", isOn_);
}

ENGINE_REGISTER_COMPONENT(Toggle, "Toggle");

}  // namespace engine
