/*
 * Forwards the claim to GuideQuest and adds a popup for the one result that needs the player's
 * choice; the result is returned unchanged whether or not the popup could be opened.
 */
#include "ui/popups/GuideQuestUi.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "progression/GuideQuest.h"
#include "ui/popups/UI_Popup_Guide_WeaponSelect.h"

namespace quorbit {

GuideQuestClaimResult GuideQuestUi::ClaimVisible() {
    const GuideQuestClaimResult result = GuideQuest::ClaimVisible();
    if (result == GuideQuestClaimResult::WeaponSelectionRequired)
        if (UIManager* ui = ServiceRootUI::Current())
            ui->OpenPopupPrefab<UI_Popup_Guide_WeaponSelect>(UI_Popup_Guide_WeaponSelect::TemplateName);
    return result;
}

}  // namespace quorbit
