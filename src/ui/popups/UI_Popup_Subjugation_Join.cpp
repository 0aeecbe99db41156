/*
 * Adds the close button's binding to the base popup's initialization and registers the component
 * under its template name.
 */
#include "ui/popups/UI_Popup_Subjugation_Join.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void UI_Popup_Subjugation_Join::OnInitialize() {
    GamePopup::OnInitialize();
    BindCloseButton();
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Subjugation_Join, "UI_Popup_Subjugation_Join");

}  // namespace quorbit
