/*
 * Wires the close button and drops the remembered mode on release, so a reused popup starts
 * without one.
 */
#include "ui/popups/UI_Popup_Information.h"

#include "core/scene/TransformFinder.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

void UI_Popup_Information::OnInitialize() {
    GamePopup::OnInitialize();
    // The dynamic type is named, so a lookup made for a derived popup carries that popup's own
    // name.
    const std::string owner = engine::ShortTypeName(typeid(*this));
    if (auto* close = TransformFinder::Component<halvicorn::UI_Button>(&GetGameObject(), "btnClose", owner))
        close->SetEvent([this] { Close(); });
}

void UI_Popup_Information::OnRelease() {
    GamePopup::OnRelease();
    content_.reset();
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Information, "UI_Popup_Information");

}  // namespace quorbit
