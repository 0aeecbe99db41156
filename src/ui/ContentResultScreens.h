#pragma once
// The interface's side of a content's end: the result panel, the game-over guide, and the weekly boss
// screen with its entry popup, through the interface manager.

#include "modes/ContentResultViews.h"

namespace quorbit {

class ContentResultScreens final : public IContentResultViews {
public:
    static constexpr const char* GameOverGuidePopup = "UI_Popup_GameOver";

    bool ShowReward(CurrencyType currency, std::int32_t amount, std::function<void()> onDone,
                    std::int32_t adRewardMultiplier) override;
    bool ShowWeeklyBossResult(const WeeklyBossSettlementResult& result, bool cleared,
                              std::function<void()> onDone) override;
    void ShowGameOverGuide() override;
    void ShowWeeklyBossEntry(WeeklyBossTowerDay day) override;
};

}  // namespace quorbit
