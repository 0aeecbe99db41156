#include "ui/popups/UI_Panel_GameOver.h"

#include <optional>
#include <utility>

#include "engine/scene/ComponentRegistry.h"
#include "progression/ContentRewardSettlement.h"

namespace quorbit {

void UI_Panel_GameOver::Show(CurrencyType currency, std::int32_t amount, std::function<void()> onDone,
                             std::int32_t adRewardMultiplier) {
    // A mode that settled its reward itself (the invasion run) handed it here; only the base is claimed,
    // so a reward is never paid again whichever way it arrived.
    std::optional<ContentRewardSettlementSnapshot> settlement =
        ContentRewardSettlement::TryTakePreparedForResultPanel(currency, amount, adRewardMultiplier);
    if (!settlement) settlement = ContentRewardSettlement::TryBegin(currency, amount, adRewardMultiplier);
    if (settlement && ContentRewardSettlement::TryClaim(settlement->Id, false))
        ContentRewardSettlement::Complete(settlement->Id);
    CloseThen(std::move(onDone));
}

void UI_Panel_GameOver::ShowWeeklyBossSuccess(const WeeklyBossSettlementResult&, std::function<void()> onDone) {
    CloseThen(std::move(onDone));
}

void UI_Panel_GameOver::ShowWeeklyBossFailure(const WeeklyBossSettlementResult&, std::function<void()> onDone) {
    CloseThen(std::move(onDone));
}

void UI_Panel_GameOver::CloseThen(std::function<void()> onDone) {
    if (onDone) OnClosed().Add(std::move(onDone));
    Close();
}

ENGINE_REGISTER_COMPONENT(UI_Panel_GameOver, "UI_Panel_GameOver");

}  // namespace quorbit
