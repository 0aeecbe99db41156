/*
 * Wires the close button and, on release, moves the acquisition queue on.
 */
#include "ui/popups/UI_Popup_NewEquipment.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

void UI_Popup_NewEquipment::OnInitialize() {
    GamePopup::OnInitialize();
    BindCloseButton();
}

void UI_Popup_NewEquipment::OnRelease() {
    GamePopup::OnRelease();
    // Without a Show, or on a repeated release, the queue is left alone.
    if (!request_) return;
    request_.reset();
    NewEquipmentAcquisition::CompleteCurrent();
}

ENGINE_REGISTER_COMPONENT(UI_Popup_NewEquipment, "UI_Popup_NewEquipment");

}  // namespace quorbit
