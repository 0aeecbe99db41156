/*
 * Passes the HUD's requests on to the game: parts go to HudPartList and login popups to
 * HudLoginPopups, with damage text prewarmed for the full HUD but not for the simulator's. Its own
 * decisions are when a new-equipment popup may open and whether an offline result deserves one.
 */
#include "ui/hud/GameHudHost.h"

#include <optional>

#include "core/ui/CurrentPopup.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UI_Hud.h"
#include "presentation/DamageTextSystem.h"
#include "progression/NewEquipmentAcquisition.h"
#include "progression/OfflineProgress.h"
#include "ui/hud/HudLoginPopups.h"
#include "ui/hud/HudPartList.h"
#include "ui/popups/UI_Popup_NewEquipment.h"

namespace quorbit {

void GameHudHost::BuildParts(const AddPart& add) {
    HudPartList::AddAll(add);
    DamageTextSystem::Prewarm();
}

void GameHudHost::BuildSimulatorParts(const AddPart& add) { HudPartList::AddSimulator(add); }

engine::Routine GameHudHost::OpenLoginPopupsAfterLoading() { return HudLoginPopups::Run(); }

void GameHudHost::TryShowNewEquipment() {
    // Checked before TryTake, so a request does not leave the queue while its popup has to wait.
    if (NewEquipmentAcquisition::PendingCount() == 0 || !ServiceRootUI::Current() ||
        !UI_Hud::LoginPopupSequenceCompleted())
        return;
    const std::optional<NewEquipmentRequest> request = NewEquipmentAcquisition::TryTake();
    if (!request) return;
    if (auto* popup = OpenCurrentPopupPrefab<UI_Popup_NewEquipment>("UI_Popup_NewEquipment"))
        popup->Show(*request);
    else
        NewEquipmentAcquisition::ReturnToFront(*request);
}

void GameHudHost::SubscribeOfflineResumed() {
    offlineResumed_ = {OfflineProgress::Resumed(), [](const OfflineProgressResult& result) {
                           // A return that brought no progress opens no popup.
                           if (result.HasProgress()) HudLoginPopups::ShowOfflineProgress(result);
                       }};
}

}  // namespace quorbit
