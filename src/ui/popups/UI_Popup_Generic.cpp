/*
 * Opens the composite popup through the given manager and hands it the request to keep.
 */
#include "ui/popups/UI_Popup_Generic.h"

#include <utility>

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

UI_Popup_Generic* UI_Popup_Generic::Open(UIManager& ui, PopupRequest request) {
    UI_Popup_Generic* popup = ui.OpenPopup<UI_Popup_Generic>();
    // Without a popup the request is dropped and the caller gets null.
    return popup ? popup->Show(std::move(request)) : nullptr;
}

UI_Popup_Generic* UI_Popup_Generic::Show(PopupRequest request) {
    request_ = std::move(request);
    return this;
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Generic, "UI_Popup_Generic");

}  // namespace quorbit
