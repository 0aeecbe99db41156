/*
 * Binds the close button after the base popup has initialised, and registers the component.
 */
#include "ui/popups/UI_Popup_Daily_Reward.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void UI_Popup_Daily_Reward::OnInitialize() {
    GamePopup::OnInitialize();
    BindCloseButton();
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Daily_Reward, "UI_Popup_Daily_Reward");

}  // namespace quorbit
