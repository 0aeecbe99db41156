/*
 * Reads and writes the toolkit toggle's state through one cached lookup, which is tried again on
 * the next call for as long as no toggle has been found.
 */
#include "framework/ui/UI_Toggle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace halvicorn {

engine::Toggle* UI_Toggle::Toggle() {
    if (!toggle_) toggle_ = GetGameObject().GetComponent<engine::Toggle>();
    return toggle_.Get();
}

bool UI_Toggle::IsOn() {
    const engine::Toggle* toggle = Toggle();
    return toggle && toggle->IsOn();
}

void UI_Toggle::SetIsOn(bool on) {
    if (engine::Toggle* toggle = Toggle()) toggle->SetIsOn(on);
}

ENGINE_REGISTER_COMPONENT(UI_Toggle, "UI_Toggle");

}  // namespace halvicorn
