/*
 * Picks the part of a popup to animate, and hands the view to UISystem once its close has
 * finished.
 */
#include "framework/ui/UI_Popup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UISystem.h"

namespace halvicorn {

engine::GameObject& UI_Popup::FindTransitionRoot() {
    engine::GameObject& object = GetGameObject();
    // The named child goes first, even when rect_ is set.
    if (engine::GameObject* popup = object.FindChild("Popup")) return *popup;
    return rect_ ? rect_->GetGameObject() : object;
}

void UI_Popup::RemoveFromRegistry() { UISystem::ClosePopup(this); }

ENGINE_REGISTER_COMPONENT(UI_Popup, "UI_Popup");

}  // namespace halvicorn
