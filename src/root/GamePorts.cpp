#include "root/GamePorts.h"

#include <memory>

#include "core/rewards/Rewards.h"
#include "modes/ContentResultViews.h"
#include "presentation/CombatFeedbackSystem.h"
#include "presentation/CombatHudViews.h"
#include "progression/RewardProgression.h"
#include "ui/ContentResultScreens.h"
#include "ui/hud/HudCombatViews.h"
#include "world/combat/CombatHitFeedback.h"
#include "world/formations/StageFormationProgress.h"

namespace quorbit::GamePorts {

void Install() {
    Rewards::SetProgression(std::make_shared<RewardProgression>());
    StageFormationProgress::Install();
    CombatHitFeedback::InstallLineHit(&CombatFeedbackSystem::LineHit);
    CombatHudViews::Install(std::make_shared<HudCombatViews>());
    ContentResultViews::Install(std::make_shared<ContentResultScreens>());
}

}  // namespace quorbit::GamePorts
