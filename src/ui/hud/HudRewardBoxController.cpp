/*
 * Takes a reward offer from the service, flies a box for it, and follows that offer until it is
 * claimed, missed or cancelled. Tick starts the flight, and the box then answers through one of
 * two callbacks: OpenRewardPopup hands the offer to the popup, MissReward gives it back. box_ is
 * held only during the flight, while offer_ stays set until the popup settles it or CancelOffer
 * runs.
 */
#include "ui/hud/HudRewardBoxController.h"

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/RewardBoxService.h"
#include "ui/input/HudSleepModeController.h"
#include "ui/popups/UI_Popup_Reward.h"

namespace quorbit {
namespace {

void LogError(const std::string& message) { engine::Log::Error("[HudRewardBoxController] " + message); }

}  // namespace

void HudRewardBoxController::Initialize(HudUiObjects& hud) {
    engine::GameObject* root = hud.TryObject("UI_Hud");
    parent_ = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent_) LogError("The HUD root 'UI_Hud' has no rect transform; no reward box will fly.");
    boxTemplate_ = ResourceManager::GetShared<engine::Template>(BoxTemplatePath);
    if (!boxTemplate_)
        LogError(std::string("Missing the reward box template '") + BoxTemplatePath + "'; no reward box will fly.");
}

bool HudRewardBoxController::MayOfferBox() const {
    if (!parent_ || !boxTemplate_ || box_) return false;
    if (engine::Time::RealtimeSinceStartup() < StartupDelaySeconds) return false;
    if (!UI_Hud::LoginPopupSequenceCompleted()) return false;
    // A box would fly above the sleep overlay and take its taps.
    if (HudSleepModeController::IsSleeping()) return false;
    const UIManager* ui = ServiceRootUI::Current();
    return ui && !ui->UIOpened();
}

void HudRewardBoxController::Tick() {
    if (!MayOfferBox()) return;
    // Asked for last, after all the checks, because an offer once created must be shown or
    // cancelled.
    const std::optional<RewardBoxOffer> offer = RewardBoxService::TryCreateOffer();
    if (!offer) return;
    offer_ = *offer;
    UIManager& ui = *ServiceRootUI::Current();
    engine::GameObject* spawned = ui.Spawn(boxTemplate_.get(), boxTemplate_->Name(), &parent_->GetGameObject());
    UI_RewardBox* box = spawned ? spawned->GetComponent<UI_RewardBox>() : nullptr;
    if (!box) {
        LogError(std::string("The template '") + BoxTemplatePath + "' lacks its UI_RewardBox.");
        ui.Release(spawned);
        CancelOffer();
        return;
    }
    // Stored before Play, so that either callback finds the box to release.
    box_ = box;
    box->Play(parent_.Get(), Guarded(&HudRewardBoxController::OpenRewardPopup),
              Guarded(&HudRewardBoxController::MissReward));
}

void HudRewardBoxController::OpenRewardPopup() {
    // The box goes first, but the offer is kept for the popup.
    ReleaseBox();
    UIManager* ui = ServiceRootUI::Current();
    UI_Popup_Reward* popup = ui ? ui->OpenPopupPrefab<UI_Popup_Reward>("UI_Popup_Reward") : nullptr;
    if (!popup) {
        CancelOffer();
        return;
    }
    // The popup reports back through ClearOffer, which only forgets the offer; cancelling there
    // would touch one already settled.
    popup->Show(offer_, Guarded(&HudRewardBoxController::ClearOffer));
}

void HudRewardBoxController::MissReward() {
    ReleaseBox();
    CancelOffer();
}

void HudRewardBoxController::Dispose() {
    ReleaseBox();
    // Without a template MayOfferBox refuses, so a later tick starts no new flight.
    boxTemplate_ = nullptr;
    CancelOffer();
    // The handlers handed out before no longer reach this part.
    self_ = std::make_shared<HudRewardBoxController* const>(this);
}

// self_ owns a pointer to the part, not the part itself, and callbacks hold it weakly. Once the
// part is destroyed, or Dispose has replaced self_, the lock fails and the callback does nothing.
std::function<void()> HudRewardBoxController::Guarded(void (HudRewardBoxController::*handler)()) const {
    return [self = std::weak_ptr<HudRewardBoxController* const>(self_), handler] {
        if (const auto alive = self.lock()) ((*alive)->*handler)();
    };
}

void HudRewardBoxController::ReleaseBox() {
    // Forgotten first: the release stops the box, which must not call back into a box still held.
    engine::GameObject* box = box_ ? &box_->GetGameObject() : nullptr;
    box_ = nullptr;
    if (!box) return;
    if (UIManager* ui = ServiceRootUI::Current()) ui->Release(box);
}

void HudRewardBoxController::CancelOffer() {
    if (offer_.IsValid()) RewardBoxService::Cancel(offer_);
    // Forgetting the offer keeps a later call, such as the one in Dispose, from cancelling the
    // same one twice.
    offer_ = {};
}

}  // namespace quorbit
