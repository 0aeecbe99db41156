/*
 * Runs a button that pays a cost and performs an action. The configuring methods all reduce to one
 * form in Store: a cost provider and a callable that spends, acts and returns whether it
 * succeeded. A tap goes to SpendAndExecute, which asks for permission, runs the callable and then
 * picks the sound, the shortage reaction or silence. Refresh redraws from the providers, and while
 * the button is enabled it also runs when its own currency changes.
 */
#include "ui/popups/UI_CurrencyActionButton.h"

#include <utility>

#include "core/audio/AudioManager.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/numbers/HudNumberFormatter.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/popups/UI_Popup_Currency_Shortage.h"

namespace quorbit {

namespace {

UI_CurrencyActionButton::BigCost Widened(UI_CurrencyActionButton::IntCost cost) {
    // An empty provider must stay empty: wrapped, it would count as a cost in Store, and calling
    // it would throw.
    if (!cost) return {};
    return [cost = std::move(cost)] { return BigNumber::FromLong(cost()); };
}

}  // namespace

void UI_CurrencyActionButton::Configure(CurrencyType costType, BigCost cost, std::function<void()> onPurchased,
                                        std::function<bool()> canExecute, std::function<void()> onInsufficient,
                                        std::function<void()> onUnavailable) {
    std::function<bool()> spendAndRun;
    // Without an action the callable stays empty, which leaves the button unconfigured.
    if (onPurchased) {
        spendAndRun = [this, onPurchased = std::move(onPurchased)] {
            // Currency and cost are read at the tap, so the price paid is the one valid then, not
            // the one at configuration. The action runs only after the spend succeeded.
            CurrencyManager* wallets = ServiceRootCurrency::Current();
            if (!wallets || !wallets->TrySpend(costType_, Cost())) return false;
            onPurchased();
            return true;
        };
    }
    Store(costType, std::move(cost), std::move(spendAndRun), std::move(canExecute), std::move(onInsufficient),
          std::move(onUnavailable));
}

void UI_CurrencyActionButton::Configure(CurrencyType costType, IntCost cost, std::function<void()> onPurchased,
                                        std::function<bool()> canExecute, std::function<void()> onInsufficient,
                                        std::function<void()> onUnavailable) {
    Configure(costType, Widened(std::move(cost)), std::move(onPurchased), std::move(canExecute),
              std::move(onInsufficient), std::move(onUnavailable));
}

void UI_CurrencyActionButton::ConfigureChecked(CurrencyType costType, IntCost cost,
                                               std::function<bool()> trySpendAndAct, std::function<bool()> canExecute,
                                               std::function<void()> onInsufficient,
                                               std::function<void()> onUnavailable) {
    Store(costType, Widened(std::move(cost)), std::move(trySpendAndAct), std::move(canExecute),
          std::move(onInsufficient), std::move(onUnavailable));
}

void UI_CurrencyActionButton::Store(CurrencyType costType, BigCost cost, std::function<bool()> trySpendAndAct,
                                    std::function<bool()> canExecute, std::function<void()> onInsufficient,
                                    std::function<void()> onUnavailable) {
    // Initialised before the click and label are set below.
    Initialize();
    costType_ = costType;
    cost_ = std::move(cost);
    trySpendAndAct_ = std::move(trySpendAndAct);
    canExecute_ = std::move(canExecute);
    onInsufficient_ = std::move(onInsufficient);
    onUnavailable_ = std::move(onUnavailable);
    // With either part missing, Refresh and taps return at once, and the label keeps whatever it
    // showed before.
    configured_ = cost_ && trySpendAndAct_;
    SetEvent([this] { SpendAndExecute(); });
    Refresh();
}

bool UI_CurrencyActionButton::CanExecute() const { return !canExecute_ || canExecute_(); }

BigNumber UI_CurrencyActionButton::Cost() const { return cost_ ? cost_() : BigNumber::Zero; }

bool UI_CurrencyActionButton::Insufficient() const {
    const CurrencyManager* wallets = ServiceRootCurrency::Current();
    // A missing currency manager counts as a short balance.
    return !wallets || !wallets->CanAfford(costType_, Cost());
}

void UI_CurrencyActionButton::Refresh() {
    if (!configured_) return;
    SetText(HudNumberFormatter::Compact(Cost()));
    SetTextColor(Insufficient() ? UIGradePalette::InsufficientCost : engine::Color::White());
    if (engine::Button* button = Button()) button->SetInteractable(CanExecute());
}

void UI_CurrencyActionButton::SpendAndExecute() {
    if (!configured_) return;
    if (!CanExecute()) {
        // The answer may have changed since the last draw, so the button is greyed out before the
        // caller reacts.
        Refresh();
        if (onUnavailable_) onUnavailable_();
        return;
    }
    // The callable has already paid when it returns true. The redraw follows because the action
    // may have changed the cost or the can-execute answer.
    if (trySpendAndAct_()) {
        if (AudioManager* audio = ServiceRootAudio::Current()) audio->PlaySFX(SFX::Purchase);
        Refresh();
        return;
    }
    // Example for a cost of 100: refused with a balance of 80, the shortage is shown; refused with
    // 150, the method ends after this redraw.
    Refresh();
    // Refused with the balance there (the account gate, a full inventory): a shortage would be untrue.
    if (!Insufficient()) return;
    if (onInsufficient_)
        onInsufficient_();
    else
        UI_Popup_Currency_Shortage::Open(costType_);
}

void UI_CurrencyActionButton::OnEnable() {
    UI_Button::OnEnable();
    CurrencyManager* wallets = ServiceRootCurrency::Current();
    // Connected anew on each enable, since OnDisable drops the connection. Without a currency
    // manager the connection stays empty until a later enable finds one.
    currencyChanged_ = wallets ? engine::ScopedConnection<CurrencyType>(wallets->Changed(),
                                                                         [this](CurrencyType changed) {
                                                                             // Changes in other currencies cannot affect this
                                                                             // label, so they are ignored.
                                                                             if (changed == costType_) Refresh();
                                                                         })
                               : engine::ScopedConnection<CurrencyType>();
    // Catches up with balance changes missed while disabled; does nothing before the button is
    // configured.
    Refresh();
}

void UI_CurrencyActionButton::OnDisable() {
    // Replacing the connection with an empty one ends the subscription, so a disabled button is
    // not redrawn.
    currencyChanged_ = {};
    UI_Button::OnDisable();
}

ENGINE_REGISTER_COMPONENT(UI_CurrencyActionButton, "UI_CurrencyActionButton");

}  // namespace quorbit
