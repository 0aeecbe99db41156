#include "PlayTally.h"

#include "modes/ContentController.h"
#include "stage/spawning/StageTargetRules.h"

namespace quorbit {

PlayTally::PlayTally()
    : advanced_(ContentController::MainStageAdvanced(), [this](std::int32_t, std::int32_t) { ++cleared_; }),
      failedStage_(ContentController::MainStageFailed(), [this](std::int32_t) { ++failed_; }),
      defeated_(StageTargetRules::EnemyDefeated(), [this] { ++kills_; }) {}

}  // namespace quorbit
