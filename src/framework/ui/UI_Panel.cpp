/*
 * Picks the child at index 0 as the part to animate, and hands the view to UISystem once its close
 * has finished.
 */
#include "framework/ui/UI_Panel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UISystem.h"

namespace halvicorn {

engine::GameObject& UI_Panel::FindTransitionRoot() {
    engine::GameObject& object = GetGameObject();
    return object.ChildCount() > 0 ? *object.Child(0) : object;
}

void UI_Panel::RemoveFromRegistry() { UISystem::ClosePanel(this); }

ENGINE_REGISTER_COMPONENT(UI_Panel, "UI_Panel");

}  // namespace halvicorn
