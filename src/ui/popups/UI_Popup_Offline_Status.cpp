/*
 * Binds the close button after the base popup has initialised, and registers the component.
 */
#include "ui/popups/UI_Popup_Offline_Status.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void UI_Popup_Offline_Status::OnInitialize() {
    GamePopup::OnInitialize();
    BindCloseButton();
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Offline_Status, "UI_Popup_Offline_Status");

}  // namespace quorbit
