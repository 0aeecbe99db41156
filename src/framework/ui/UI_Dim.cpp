/*
 * Wires the button's click to the Close of the popup or panel above it. The owner is looked up
 * once, at initialisation, and kept by the click listener, so a later change of parent has no
 * effect.
 */
#include "framework/ui/UI_Dim.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Panel.h"
#include "framework/ui/UI_Popup.h"

namespace halvicorn {

void UI_Dim::OnInitialize() {
    UI_Button::OnInitialize();
    SetUsePressEffect(false);
    engine::GameObject& object = GetGameObject();
    const engine::Ref<UI_Popup> popup = object.GetComponentInParent<UI_Popup>();
    const engine::Ref<UI_Panel> panel = object.GetComponentInParent<UI_Panel>();
    if (!popup && !panel) {
        engine::Log::Warning("[Halvicorn.UI] UI_Dim on '" + object.Name() +
                             "' has no parent UI_Popup or UI_Panel — click-to-close is disabled.");
        return;
    }
    // The refs are tested again at each tap. When both exist the popup wins, so a popup nested in
    // a panel closes alone.
    SetEvent([popup, panel] {
        if (popup) {
            popup->Close();
        } else if (panel) {
            panel->Close();
        }
    });
}

ENGINE_REGISTER_COMPONENT(UI_Dim, "UI_Dim");

}  // namespace halvicorn
