/*
 * Creates the HUD parts one by one and passes each to the host's callback, which takes ownership
 * through the unique_ptr. The sequence of calls is the order in which the host receives the parts,
 * so moving a line changes when that part runs relative to the others.
 */
#include "ui/hud/HudPartList.h"

#include <memory>

#include "ui/hud/HudActionButtons.h"
#include "ui/hud/HudBackgroundController.h"
#include "ui/hud/HudContentExitController.h"
#include "ui/hud/HudDevModeShortcutController.h"
#include "ui/hud/HudGuideQuestController.h"
#include "ui/hud/HudLevelUpIapController.h"
#include "ui/hud/HudMetaIconUnlockController.h"
#include "ui/hud/HudPopupButtons.h"
#include "ui/hud/HudProgressController.h"
#include "ui/hud/HudRewardBoxController.h"
#include "ui/hud/HudStageBarController.h"
#include "ui/hud/HudStageClearBannerController.h"
#include "ui/hud/HudUpgradeButtons.h"
#include "ui/input/HudSleepModeController.h"

namespace quorbit::HudPartList {

void AddAll(const IHudHost::AddPart& add) {
    add(std::make_unique<HudBackgroundController>());
    // Built without an argument, so it follows its default source, HudContent::CurrentField.
    add(std::make_unique<HudProgressController>());
    add(std::make_unique<HudStageBarController>());
    add(std::make_unique<HudGuideQuestController>());
    add(std::make_unique<HudStageClearBannerController>());
    add(std::make_unique<HudActionButtons>());
    add(std::make_unique<HudContentExitController>());
    add(std::make_unique<HudPopupButtons>());
    add(std::make_unique<HudMetaIconUnlockController>());
    add(std::make_unique<HudLevelUpIapController>());
    add(std::make_unique<HudDevModeShortcutController>());
    add(std::make_unique<HudUpgradeButtons>());
    add(std::make_unique<HudSleepModeController>());
    add(std::make_unique<HudRewardBoxController>());
}

// Only the action and upgrade buttons, in the same relative order as in AddAll, so the parts for
// popups, progress and reward boxes are absent here.
void AddSimulator(const IHudHost::AddPart& add) {
    add(std::make_unique<HudActionButtons>());
    add(std::make_unique<HudUpgradeButtons>());
}

}  // namespace quorbit::HudPartList
