#pragma once
// A button that shows a cost in one currency and, on tap, spends it and runs an action, or explains what
// is missing: the shortage popup of the currency, or the caller's reaction. Least form until the popups
// land: no success toast. A checked action spends and acts in one call (a model's draw that settles
// everything before it spends, and reports its spend itself); the button then spends nothing of its own.
// Main thread only.

#include <functional>

#include "core/currency/CurrencyType.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "framework/ui/UI_Button.h"

namespace quorbit {

class UI_CurrencyActionButton : public halvicorn::UI_Button {
public:
    using BigCost = std::function<BigNumber()>;
    using IntCost = std::function<int()>;

    // Spends the cost through the currency manager, then runs onPurchased. Configured only with both a
    // cost and an action; the click becomes the tap below; replaces every earlier configuration.
    void Configure(CurrencyType costType, BigCost cost, std::function<void()> onPurchased,
                   std::function<bool()> canExecute = {}, std::function<void()> onInsufficient = {},
                   std::function<void()> onUnavailable = {});
    void Configure(CurrencyType costType, IntCost cost, std::function<void()> onPurchased,
                   std::function<bool()> canExecute = {}, std::function<void()> onInsufficient = {},
                   std::function<void()> onUnavailable = {});
    // As Configure, with trySpendAndAct doing both: false when it refused, having spent nothing.
    void ConfigureChecked(CurrencyType costType, IntCost cost, std::function<bool()> trySpendAndAct,
                          std::function<bool()> canExecute = {}, std::function<void()> onInsufficient = {},
                          std::function<void()> onUnavailable = {});

    // The can-execute answer; true without a provider.
    bool CanExecute() const;
    // The provider's cost; zero without one or for a negative cost.
    BigNumber Cost() const;
    // Label = compact cost, in the palette's insufficient-cost colour while the balance is short (always without a currency
    // manager), else white; interactable while it can execute, so a short balance can still be explained.
    void Refresh();
    // The tap: unable to execute runs onUnavailable; else a refused spend shows the shortage (onInsufficient,
    // else the currency's shortage popup) only when the balance is short; a done one plays the purchase sound.
    void SpendAndExecute();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Store(CurrencyType costType, BigCost cost, std::function<bool()> trySpendAndAct,
               std::function<bool()> canExecute, std::function<void()> onInsufficient,
               std::function<void()> onUnavailable);
    bool Insufficient() const;

    CurrencyType costType_ = CurrencyType::Star;
    BigCost cost_;
    std::function<bool()> trySpendAndAct_;
    std::function<bool()> canExecute_;
    std::function<void()> onInsufficient_;
    std::function<void()> onUnavailable_;
    bool configured_ = false;
    engine::ScopedConnection<CurrencyType> currencyChanged_;
};

}  // namespace quorbit
