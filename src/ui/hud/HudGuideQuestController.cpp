/*
 * Mirrors the visible guide quest on the banner and handles its tap. Initialize finds the widgets,
 * binds the tap to Claim and connects three events to Refresh, which reads the state afresh and
 * rewrites the banner. Claim leaves the granting to GuideQuestUi and adds only the flying reward.
 * Each widget but the root may be missing and is then skipped.
 */
#include "ui/hud/HudGuideQuestController.h"

#include "core/numbers/BigNumber.h"
#include "core/numbers/HudNumberFormatter.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/ui/HudUiObjects.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "progression/GuideQuest.h"
#include "ui/hud/GuideQuestLocalization.h"
#include "ui/hud/UICollectItemSystem.h"
#include "ui/hud/UIIconNames.h"
#include "ui/hud/UIIconProvider.h"
#include "ui/popups/GuideQuestUi.h"

namespace quorbit {

HudGuideQuestController::~HudGuideQuestController() {
    if (button_) button_->ClearEvent();
}

void HudGuideQuestController::Initialize(HudUiObjects& hud) {
    root_ = hud.Object(RootName);
    // Without the root nothing is connected, so no event reaches Refresh.
    if (!root_) return;
    button_ = root_->GetComponent<halvicorn::UI_Button>();
    guide_ = hud.TextIn(RootName, "txtGuide");
    rewardIcon_ = hud.ImageIn(RootName, "imgReward_Icon");
    rewardValue_ = hud.TextIn(RootName, "txtValue");

    offSprite_ = ResourceManager::GetShared<engine::Sprite>(GuideOffSpritePath);
    // The button's authored sprite replaces a missing off sprite, and the off sprite a missing on
    // sprite. If neither loads, both quest states look the same.
    if (!offSprite_ && button_) offSprite_ = button_->Sprite();
    onSprite_ = ResourceManager::GetShared<engine::Sprite>(GuideOnSpritePath);
    if (!onSprite_) onSprite_ = offSprite_;

    if (!button_)
        engine::Log::Error("[HudGuideQuestController] UI_GuideHud is missing UI_Button.");
    else
        button_->SetEvent([this] { Claim(); });

    questChanged_ = engine::ScopedConnection<>(GuideQuest::Changed(), [this] { Refresh(); });
    localeChanged_ = engine::ScopedConnection<const engine::Locale&>(engine::Localization::SelectedLocaleChanged(),
                                                                     [this](const engine::Locale&) { Refresh(); });
    accountGateChanged_ = engine::ScopedConnection<bool, const std::optional<std::string>&>(
        AccountRuntimeGate::Changed(), [this](bool, const std::optional<std::string>&) { Refresh(); });
    Refresh();
}

void HudGuideQuestController::Dispose() {
    // Disconnected first, so that no event can call Refresh while the references are being
    // dropped.
    questChanged_.Disconnect();
    localeChanged_.Disconnect();
    accountGateChanged_.Disconnect();
    if (button_) button_->ClearEvent();
    root_ = {};
    button_ = {};
    guide_ = {};
    rewardIcon_ = {};
    rewardValue_ = {};
    offSprite_ = {};
    onSprite_ = {};
}

void HudGuideQuestController::Refresh() {
    const GuideQuestState state = GuideQuest::Visible();
    if (!root_) return;
    // With no valid quest the banner is only hidden; its old text and icon stay until the next
    // valid state overwrites them.
    root_->SetActive(state.IsValid());
    if (!state.IsValid()) return;
    if (guide_) guide_->SetText(GuideQuestLocalization::Text(state));
    if (rewardIcon_) rewardIcon_->SetSprite(UIIconProvider::GetSprite(UIIconNames::Reward(state.RewardType)));
    if (rewardValue_) rewardValue_->SetText(HudNumberFormatter::Compact(state.RewardAmount));
    if (!button_) return;
    // The sprite follows completion alone, while the tap also needs the account gate: a completed
    // quest behind a closed gate is lit but cannot be pressed.
    button_->SetSprite(state.Completed ? onSprite_ : offSprite_);
    if (engine::Button* underlying = button_->Button())
        underlying->SetInteractable(state.Completed && AccountRuntimeGate::MutationAllowed());
}

void HudGuideQuestController::Claim() {
    // Copied before the claim, since afterwards the visible quest may already be the next one,
    // with another reward.
    const GuideQuestState before = GuideQuest::Visible();
    if (GuideQuestUi::ClaimVisible() != GuideQuestClaimResult::Claimed || before.RewardAmount <= 0) return;
    CurrencyType currency;
    // A reward that is no currency has no counter to fly to; its claim stands all the same.
    if (!UICollectItemSystem::TryCurrency(before.RewardType, currency)) return;
    // Presentation only: the claim has already granted the reward.
    engine::GameObject* root = root_.Get();
    UICollectItemSystem::CollectCurrencyFromUI(currency, root ? root->GetComponent<engine::RectTransform>() : nullptr,
                                               BigNumber::FromLong(before.RewardAmount));
}

}  // namespace quorbit
