#pragma once
// Achievement reports to the platform game services. Least form until the adapters land: the
// subscriptions are not made and nothing is reported.

namespace quorbit {

class AchievementEvents {
public:
    AchievementEvents() = delete;

    // Once per process: subscribes achievement syncing to the game's progress events.
    static void Initialize() {}
    // Reports every milestone group when signed in; otherwise nothing.
    static void SyncCurrentProgress() {}
    // One more gold upgrade bought: counts "stat_upgrade" and reports the milestone it reaches.
    static void StatUpgrade() {}
    // Reports the training-upgrade milestone whose target is the total of training levels.
    static void TrainingUpgrade([[maybe_unused]] int totalCount) {}

    // Reports the training milestone whose target is PlayerData.TrainingCount.
    static void TrainingCompleted() {}
    // An idle stage was cleared, before it advances: raises the "main_stage_best" counter and reports the
    // main-stage milestones.
    static void MainStageCleared([[maybe_unused]] int clearedStage) {}
    // One more milky-way run cleared: reports its milestones.
    static void MilkyWayCleared() {}
};

}  // namespace quorbit
