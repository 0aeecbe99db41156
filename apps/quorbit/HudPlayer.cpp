#include "HudPlayer.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UI_Button.h"
#include "progression/GuideQuest.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

constexpr int PointerId = 0;

// Tappable objects have a rect.
engine::Vector2 ScreenCentre(const engine::GameObject& object) {
    return engine::RectTransformUtility::CenterOnScreen(*object.GetComponent<engine::RectTransform>());
}

bool GuideQuestClaimed(const GuideQuestState& before) {
    const GuideQuestState after = GuideQuest::Visible();
    return before.Completed && !(after.QuestId == before.QuestId && after.Completed);
}

}  // namespace

HudPlayer::HudPlayer()
    : timer_(engine::Scheduler::Every(0, engine::TimeKind::Real, [this] { Frame(); }, 0)) {}

HudPlayer::~HudPlayer() { engine::Scheduler::Cancel(timer_); }

engine::GameObject* HudPlayer::Tappable(const engine::GameObject* root, std::string_view name) {
    engine::GameObject* object = TransformFinder::TryChild(root, name);
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    auto* button = object->GetComponent<halvicorn::UI_Button>();
    return button && button->IsInteractable() && object->GetComponent<engine::RectTransform>() ? object : nullptr;
}

void HudPlayer::Frame() {
    switch (phase_) {
        case Phase::Pressed:
            engine::Input::PointerUp(PointerId, tap_.at);
            phase_ = Phase::Released;
            return;
        case Phase::Released:
            phase_ = Phase::Clicked;
            return;
        case Phase::Clicked:
            Count(tap_);
            phase_ = Phase::Idle;
            break;
        case Phase::Idle:
            break;
    }
    if (engine::Time::RealtimeSinceStartup() < nextTapAt_) return;
    std::optional<Tap> next = NextTap();
    if (!next) return;
    nextTapAt_ = engine::Time::RealtimeSinceStartup() + TapInterval;
    tap_ = *next;
    engine::Input::PointerDown(PointerId, tap_.at);
    phase_ = Phase::Pressed;
    ++taps_;
}

std::optional<HudPlayer::Tap> HudPlayer::NextTap() {
    UIManager* ui = ServiceRootUI::Current();
    if (!ui) return std::nullopt;
    if (const halvicorn::UI_Popup* popup = ui->GetLatestPopup()) {
        // Nothing under an open popup is within reach.
        engine::GameObject* close = Tappable(&popup->GetGameObject(), "btnClose");
        if (!close) return std::nullopt;
        return Tap{.at = ScreenCentre(*close)};
    }
    const UI_Hud* hud = ui->ResolveHud();
    if (!hud) return std::nullopt;
    const engine::GameObject* root = &hud->GetGameObject();
    if (engine::GameObject* banner = Tappable(root, "UI_GuideHud")) {
        GuideQuestState quest = GuideQuest::Visible();
        if (!IsUnclaimed(quest)) return Tap{.at = ScreenCentre(*banner), .quest = std::move(quest)};
    }
    if (engine::GameObject* box = Tappable(root, "UI_RewardBox")) return Tap{.at = ScreenCentre(*box)};
    for (std::size_t tried = 0; tried < UpgradeButtons.size(); ++tried) {
        const UpgradeButton& upgrade = UpgradeButtons[nextUpgrade_];
        nextUpgrade_ = (nextUpgrade_ + 1) % UpgradeButtons.size();
        if (engine::GameObject* button = Tappable(root, upgrade.name))
            return Tap{.at = ScreenCentre(*button),
                       .upgrade = upgrade.id,
                       .levelBefore = Upgrades::GoldLevel(upgrade.id),
                       .cost = Upgrades::GoldCost(upgrade.id)};
    }
    return std::nullopt;
}

bool HudPlayer::IsUnclaimed(const GuideQuestState& quest) const {
    return unclaimed_ && unclaimed_->QuestId == quest.QuestId && unclaimed_->Completed == quest.Completed;
}

void HudPlayer::Count(const Tap& tap) {
    if (tap.upgrade) {
        // A tap is shorter than a hold, so each level it bought cost what the first did.
        const int bought = Upgrades::GoldLevel(*tap.upgrade) - tap.levelBefore;
        upgradesBought_ += bought;
        if (bought > 0) goldSpent_ = goldSpent_ + tap.cost * bought;
    }
    if (!tap.quest) return;
    if (GuideQuestClaimed(*tap.quest)) {
        ++questsClaimed_;
    } else {
        // A quest the banner cannot claim (a weapon to pick first) keeps it lit: leave it for the buttons.
        unclaimed_ = tap.quest;
    }
}

}  // namespace quorbit
