/*
 * Fills the ports with one shared implementation each, apart from the line hit, which is a plain
 * function pointer. The lower modules then call through their own interfaces and need no include
 * of the higher ones.
 */
#include "root/GamePorts.h"

#include <memory>

#include "core/rewards/Rewards.h"
#include "core/ui/HudHost.h"
#include "modes/ContentResultViews.h"
#include "presentation/CombatFeedbackSystem.h"
#include "presentation/CombatHudViews.h"
#include "progression/RewardProgression.h"
#include "root/ContentJoystickContext.h"
#include "stage/input/JoystickInput.h"
#include "ui/ContentResultScreens.h"
#include "ui/hud/GameHudHost.h"
#include "ui/hud/HudCombatViews.h"
#include "ui/input/FloatingJoystickInput.h"
#include "world/combat/CombatHitFeedback.h"
#include "world/formations/StageFormationProgress.h"

namespace quorbit::GamePorts {

void Install() {
    Rewards::SetProgression(std::make_shared<RewardProgression>());
    StageFormationProgress::Install();
    CombatHitFeedback::InstallLineHit(&CombatFeedbackSystem::LineHit);
    CombatHudViews::Install(std::make_shared<HudCombatViews>());
    ContentResultViews::Install(std::make_shared<ContentResultScreens>());
    JoystickInput::Install(std::make_shared<FloatingJoystickInput>());
    // Can be installed before the service root exists, since the context looks for the controller
    // when asked and not when built.
    JoystickContext::Install(std::make_shared<ContentJoystickContext>());
    HudHost::Install(std::make_shared<GameHudHost>());
}

}  // namespace quorbit::GamePorts
