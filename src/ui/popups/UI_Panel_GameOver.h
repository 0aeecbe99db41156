#pragma once
// The result panel of a finished reward content. Least form until the popups land: it shows nothing and
// offers no advert bonus; Show settles the base of the reward at once and closes, and a weekly boss
// result (already paid by its settlement) only closes. Main thread only.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/currency/CurrencyType.h"
#include "modes/weeklyboss/WeeklyBossSettlementResult.h"
#include "ui/GamePanel.h"

namespace quorbit {

class UI_Panel_GameOver final : public GamePanel {
public:
    // Takes the content reward settlement prepared for the result panel when it pays this currency, amount
    // and multiplier (below 1 counts as 1), else begins one, which pays the base; claims the base, completes
    // the settlement, closes and then runs onDone (may be empty). Without a settlement (the account gate
    // closed, an amount below 1) nothing is paid and the panel still closes.
    void Show(CurrencyType currency, std::int32_t amount, std::function<void()> onDone, std::int32_t adRewardMultiplier);
    // A settled weekly boss run won or lost: closes, then runs onDone (may be empty).
    void ShowWeeklyBossSuccess(const WeeklyBossSettlementResult& result, std::function<void()> onDone);
    void ShowWeeklyBossFailure(const WeeklyBossSettlementResult& result, std::function<void()> onDone);

    void SetFields(const nlohmann::json&) {}

private:
    void CloseThen(std::function<void()> onDone);
};

}  // namespace quorbit
