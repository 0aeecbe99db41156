/*
 * Picks the shortage popup for a currency and wires its two ways of closing. The base class holds
 * all behaviour; the star and engine types differ only in type and template.
 */
#include "ui/popups/UI_Popup_Currency_Shortage.h"

#include "core/ui/UIBinder.h"
#include "core/ui/CurrentPopup.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

UI_Popup_Currency_Shortage* UI_Popup_Currency_Shortage::Open(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Star:
            return OpenCurrentPopupPrefab<UI_Popup_Currency_Shortage_Star>("UI_Popup_Currency_Shortage_Star");
        case CurrencyType::EngineCoin:
            return OpenCurrentPopupPrefab<UI_Popup_Currency_Shortage_Engine>("UI_Popup_Currency_Shortage_Engine");
        // Any other currency has no shortage popup, so callers must expect null.
        default:
            return nullptr;
    }
}

void UI_Popup_Currency_Shortage::OnInitialize() {
    GamePopup::OnInitialize();
    BindCloseButton();
    if (auto* dim = UIBinder::TryUiButton(&GetGameObject(), "btnDim"))
        dim->SetEvent([this] { CloseImmediately(); });
}

// Only the two concrete popups are registered; the base has a protected constructor.
ENGINE_REGISTER_COMPONENT(UI_Popup_Currency_Shortage_Engine, "UI_Popup_Currency_Shortage_Engine");
ENGINE_REGISTER_COMPONENT(UI_Popup_Currency_Shortage_Star, "UI_Popup_Currency_Shortage_Star");

}  // namespace quorbit
