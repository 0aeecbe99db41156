#pragma once
// Tells the player that a draw or purchase lacks stars or engine coins; the message is the template's
// authored content. Least form until the popups land: neither template ships, so an opening is logged as
// a missing template.

#include "core/currency/CurrencyType.h"
#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Currency_Shortage : public GamePopup {
public:
    bool AllowDuplicate() const override { return false; }

    // Stars open "UI_Popup_Currency_Shortage_Star", engine coins "UI_Popup_Currency_Shortage_Engine"; any
    // other currency, or no interface manager, opens nothing.
    static UI_Popup_Currency_Shortage* Open(CurrencyType currency);

protected:
    UI_Popup_Currency_Shortage() = default;
    // "btnClose" closes with the transition, "btnDim" at once; both optional.
    void OnInitialize() override;
};

class UI_Popup_Currency_Shortage_Engine final : public UI_Popup_Currency_Shortage {};
class UI_Popup_Currency_Shortage_Star final : public UI_Popup_Currency_Shortage {};

}  // namespace quorbit
