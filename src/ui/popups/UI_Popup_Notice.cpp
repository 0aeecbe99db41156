/*
 * Opens the notice popup from its template, which may yield null, and binds the close button when
 * the popup initialises.
 */
#include "ui/popups/UI_Popup_Notice.h"

#include "core/ui/CurrentPopup.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

UI_Popup_Notice* UI_Popup_Notice::Open() { return OpenCurrentPopupPrefab<UI_Popup_Notice>("UI_Popup_Notice"); }

void UI_Popup_Notice::OnInitialize() {
    GamePopup::OnInitialize();
    BindCloseButton();
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Notice, "UI_Popup_Notice");

}  // namespace quorbit
