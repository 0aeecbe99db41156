/*
 * Translates a content's outcome into calls on the interface manager, looked up afresh each time
 * because it may not be installed. The two result methods tell the caller whether a panel took
 * over; the other two simply do nothing without a manager.
 */
#include "ui/ContentResultScreens.h"

#include <utility>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "framework/ui/UI_Popup.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/popups/UI_Panel_GameOver.h"
#include "ui/popups/UI_Popup_Subjugation_Join.h"

namespace quorbit {
namespace {

// Null both without a manager and when the manager yields no panel, so callers need one check.
UI_Panel_GameOver* OpenResultPanel() {
    UIManager* ui = ServiceRootUI::Current();
    return ui ? ui->OpenPanel<UI_Panel_GameOver>() : nullptr;
}

}  // namespace

bool ContentResultScreens::ShowReward(CurrencyType currency, std::int32_t amount, std::function<void()> onDone,
                                      std::int32_t adRewardMultiplier) {
    UI_Panel_GameOver* panel = OpenResultPanel();
    // On false, onDone is dropped without being called, so the caller must carry on by itself. On
    // true it has been passed to the panel.
    if (!panel) return false;
    panel->Show(currency, amount, std::move(onDone), adRewardMultiplier);
    return true;
}

bool ContentResultScreens::ShowWeeklyBossResult(const WeeklyBossSettlementResult& result, bool cleared,
                                                std::function<void()> onDone) {
    UI_Panel_GameOver* panel = OpenResultPanel();
    if (!panel) return false;
    if (cleared)
        panel->ShowWeeklyBossSuccess(result, std::move(onDone));
    else
        panel->ShowWeeklyBossFailure(result, std::move(onDone));
    return true;
}

void ContentResultScreens::ShowGameOverGuide() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->OpenPopupPrefab<halvicorn::UI_Popup>(GameOverGuidePopup);
}

void ContentResultScreens::ShowWeeklyBossEntry(WeeklyBossTowerDay day) {
    UIManager* ui = ServiceRootUI::Current();
    if (!ui) return;
    ui->OpenPanel<UI_Panel_Subjugation>();
    // The popup is requested after the panel and filled with the day only if it opened; the panel
    // stays open either way.
    if (auto* popup = ui->OpenPopup<UI_Popup_Subjugation_Join>()) popup->Show(day);
}

}  // namespace quorbit
