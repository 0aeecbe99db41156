/*
 * Installs the local table source, then runs the whole load schedule in one go, turning its table
 * counts into loading-bar progress.
 */
#include "core/data/GameDataBootStep.h"

#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/loading/LoadingFlow.h"
#include "framework/boot/Boot.h"

namespace quorbit {

engine::Task<void> GameDataBootStep::RunAsync() {
    GameData::SetSource(std::make_shared<LocalGameDataSource>());
    GameDataSchedule::LoadAll(&SetBootStepProgress);
    co_return;
}

void GameDataBootStep::SetBootStepProgress(int loaded, int total) {
    const int steps = halvicorn::Boot::TotalSteps();
    if (steps <= 0) return;
    // With 15 tables and 10 boot steps, the third table adds 3/15/10 = 0.02 to the boot's own
    // progress.
    const float fraction = total <= 0 ? 1.0f : static_cast<float>(loaded) / static_cast<float>(total);
    LoadingFlow::SetAtLeast(LoadingFlow::BootProgress(halvicorn::Boot::Progress() + fraction / static_cast<float>(steps)));
}

}  // namespace quorbit
