#include "field/StageField.h"

#include "field/targets/TargetModel.h"

namespace quorbit {

// Least forms until spawning, view virtualisation, the intros and the indicator land: the stage's
// targets stand at their layout positions, selectable and without views.
void StageField::SpawnTargets() {
    for (int i = 0; i < targetCount_; ++i) {
        const bool boss = hasBoss_ && i == targetCount_ - 1;
        targets_.Add(std::make_shared<TargetModel>(BigNumber::One, TargetPosition(i, boss)), nullptr, true);
    }
}
void StageField::UpdateVirtualizedTargetViews(bool) {}
void StageField::EnsureTargetManager() {}
void StageField::EnsureTargetIntros() {}
void StageField::EnsureTargetIndicator() {}
void StageField::TickTargetViews(float) {}
void StageField::StartPendingTargetIntros() {}
void StageField::ClearTargetIntros() {}
void StageField::ShowTargetIndicator(TargetModel*) {}
void StageField::HideTargetIndicator() {}
void StageField::SyncTargetIndicator() {}
void StageField::ReleaseTargetIndicator() {}

}  // namespace quorbit
