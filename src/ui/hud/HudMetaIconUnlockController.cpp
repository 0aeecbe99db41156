/*
 * Initialize finds the icons by name and keeps handles to them, Refresh switches the listed icons
 * on, and RefreshMissionState chooses between the mission icon's mask and its badge. The two flow
 * events run only that last step, so after Initialize the other icons are not touched again. Every
 * lookup may fail, and an object that was not found is passed over.
 */
#include "ui/hud/HudMetaIconUnlockController.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/HudUiObjects.h"
#include "progression/TutorialProgress.h"
#include "progression/Unlocks.h"

namespace quorbit {

void HudMetaIconUnlockController::Initialize(HudUiObjects& hud) {
    alwaysVisibleIcons_.clear();
    for (const auto* names : {&AlwaysVisibleMetaContentIconNames, &AlwaysVisibleIapIconNames})
        for (std::string_view name : *names)
            if (engine::GameObject* icon = hud.TryObject(name)) alwaysVisibleIcons_.emplace_back(icon);

    engine::GameObject* mission = hud.TryObject("UI_Icon_Mission");
    missionRoot_ = mission;
    missionMask_ = TransformFinder::TryChild(mission, "Mask");
    missionRedDot_ = TransformFinder::TryChild(mission, "UI_RedDot");

    // The flow events carry no key; the weapon introduction's completion is read again on each, which
    // changes nothing for the other flows.
    flowStarted_ = engine::ScopedConnection<>(TutorialProgress::FlowStarted(), [this] { RefreshMissionState(); });
    flowCompleted_ = engine::ScopedConnection<>(TutorialProgress::FlowCompleted(), [this] { RefreshMissionState(); });
    Refresh();
}

void HudMetaIconUnlockController::Dispose() {
    // Both handlers capture this part, so they are disconnected before the handles they use are
    // emptied.
    flowStarted_.Disconnect();
    flowCompleted_.Disconnect();
    alwaysVisibleIcons_.clear();
    missionRoot_ = {};
    missionMask_ = {};
    missionRedDot_ = {};
}

void HudMetaIconUnlockController::Refresh() {
    for (const engine::ObjectHandle& icon : alwaysVisibleIcons_)
        if (icon) icon->SetActive(true);
    RefreshMissionState();
}

void HudMetaIconUnlockController::RefreshMissionState() {
    if (missionRoot_) missionRoot_->SetActive(true);
    const bool unlocked = Unlocks::AreMetaIconsUnlocked();
    // Mask and badge are opposites: while locked the mask is on and the badge off, and unlocking
    // swaps them.
    if (missionMask_) missionMask_->SetActive(!unlocked);
    if (missionRedDot_) missionRedDot_->SetActive(unlocked);
}

}  // namespace quorbit
