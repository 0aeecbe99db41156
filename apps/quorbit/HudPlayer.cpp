#include "HudPlayer.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "framework/loading/Loader.h"
#include "modes/entries/ContentEntryService.h"
#include "progression/GuideQuest.h"
#include "progression/Upgrades.h"
#include "ui/hud/HudContent.h"

namespace quorbit {
namespace {

constexpr int PointerId = 0;

// The challenge is what unlocks the weapons; its icon waits for the idle stage and a day's entry.
engine::GameObject* ChallengeToEnter(const engine::GameObject* hud) {
    engine::GameObject* icon = Tappable(hud, "UI_Icon_Challenge");
    const bool enterable = icon && ShowsUnlocked(*icon) && HudContent::CurrentContent() == ContentType::Idle &&
                           ContentEntryService::CanEnter(ContentType::Challenge);
    return enterable ? icon : nullptr;
}

// Where the finger is at the move of a drag, from 1 to DragSteps. It sets off sideways, as a finger picking
// a cell out of a scrolling grid does, then goes straight to the target.
engine::Vector2 DragPoint(const Gesture& gesture, int move) {
    const engine::Vector2 to = *gesture.dragTo;
    const engine::Vector2 setOff =
        gesture.at + engine::Vector2{to.x < gesture.at.x ? -HudPlayer::DragSetOff : HudPlayer::DragSetOff, 0};
    if (move == 1) return setOff;
    return setOff + (to - setOff) * (static_cast<float>(move - 1) / (HudPlayer::DragSteps - 1));
}

bool GuideQuestClaimed(const GuideQuestState& before) {
    const GuideQuestState after = GuideQuest::Visible();
    return before.Completed && !(after.QuestId == before.QuestId && after.Completed);
}

}  // namespace

HudPlayer::HudPlayer()
    : timer_(engine::Scheduler::Every(0, engine::TimeKind::Real, [this] { Frame(); }, 0)) {}

HudPlayer::~HudPlayer() { engine::Scheduler::Cancel(timer_); }

void HudPlayer::Frame() {
    switch (phase_) {
        case Phase::Pressed: {
            const Gesture& gesture = tap_.gesture;
            if (gesture.dragTo && moves_ < DragSteps) {
                engine::Input::PointerMove(PointerId, DragPoint(gesture, ++moves_));
                return;
            }
            engine::Input::PointerUp(PointerId, gesture.dragTo.value_or(gesture.at));
            phase_ = Phase::Released;
            return;
        }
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
    moves_ = 0;
    engine::Input::PointerDown(PointerId, tap_.gesture.at);
    phase_ = Phase::Pressed;
    ++taps_;
}

std::optional<HudPlayer::Tap> HudPlayer::NextTap() {
    UIManager* ui = ServiceRootUI::Current();
    // A player waits for a loading screen to go.
    if (!ui || halvicorn::Loader::IsShowing()) return std::nullopt;
    if (const halvicorn::UI_Popup* popup = ui->GetLatestPopup()) {
        // Nothing under an open popup is within reach.
        engine::GameObject* close = Tappable(&popup->GetGameObject(), "btnClose");
        if (!close) return std::nullopt;
        return Tap{.gesture = {ScreenCentre(*close)}};
    }
    const UI_Hud* hud = ui->ResolveHud();
    if (!hud) return std::nullopt;
    const engine::GameObject* root = &hud->GetGameObject();
    if (std::optional<Gesture> gesture = equipment_.Next(*ui, *root)) return Tap{.gesture = *gesture, .equipment = true};
    if (engine::GameObject* banner = Tappable(root, "UI_GuideHud")) {
        GuideQuestState quest = GuideQuest::Visible();
        if (!IsUnclaimed(quest)) return Tap{.gesture = {ScreenCentre(*banner)}, .quest = std::move(quest)};
    }
    if (engine::GameObject* box = Tappable(root, "UI_RewardBox")) return Tap{.gesture = {ScreenCentre(*box)}};
    if (engine::GameObject* challenge = ChallengeToEnter(root)) return Tap{.gesture = {ScreenCentre(*challenge)}};
    for (std::size_t tried = 0; tried < UpgradeButtons.size(); ++tried) {
        const UpgradeButton& upgrade = UpgradeButtons[nextUpgrade_];
        nextUpgrade_ = (nextUpgrade_ + 1) % UpgradeButtons.size();
        if (engine::GameObject* button = Tappable(root, upgrade.name))
            return Tap{.gesture = {ScreenCentre(*button)},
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
    if (tap.equipment)
        if (const UIManager* ui = ServiceRootUI::Current()) equipment_.Settle(*ui);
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
