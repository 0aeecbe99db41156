#pragma once
// The main (idle) stage over PlayerData.Stage and LastFailedStage: stage numbers and labels, the monster
// values of a stage, the advance after a clear or offline, the failure record, the reset at training, the
// online skip of a stage cleared before, and the handshake in which the stage field waits while the HUD
// shows a stage's result. Stages are absolute numbers from 1, five to a chapter. Main thread only;
// handlers run inside the call that raises them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/rows/MonsterStatRow.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"
#include "progression/LaboratoryResearch.h"

namespace quorbit {

class Stage {
public:
    static constexpr std::int32_t StagesPerChapter = 5;
    // Targets of a stage without formation data.
    static constexpr std::int32_t TargetsPerStage = 200;

    Stage() = delete;

    // PlayerData.Stage; values below 2 read as 1.
    static std::int32_t Current();
    // PlayerData.LastFailedStage; 0 when none, negative values read as 0.
    static std::int32_t LastFailedStage();

    // Every stage below 2 is in chapter 1.
    static constexpr std::int32_t ChapterOf(std::int32_t stage) {
        return stage < 2 ? 1 : (stage - 1) / StagesPerChapter + 1;
    }
    // 1..5; stages below 1 read as 1.
    static constexpr std::int32_t StageInChapter(std::int32_t stage) {
        return stage < 2 ? 1 : (stage - 1) % StagesPerChapter + 1;
    }
    // "chapter-stage within the chapter": 1 is "1-1", 6 is "2-1".
    static std::string Label(std::int32_t stage);
    // The stage a design text names: a plain number above 0, or a label "W-S" (W from 1, S 1..5) for
    // 5 × (W - 1) + S; surrounding white space is ignored. None for anything else.
    static std::optional<std::int32_t> FromLabel(std::string_view text);
    // The stage a Content row's UnlockStage names, read as FromLabel does. Fails with GameDataError
    // "Content UnlockStage is empty." for blank text, else "Invalid Content UnlockStage '<label>'. Expected
    // chapter-stage, for example 6-1." when it names no stage.
    static std::int32_t FromUnlockLabel(std::string_view label);

    // The formula row of the stage's chapter.
    static MonsterStatRow MonsterStat(std::int32_t stage);
    // Variant 1 or less is monster 1, 2 is monster 2, 3 or more is monster 3.
    static BigNumber MonsterHp(std::int32_t stage, int variant);
    static BigNumber MonsterDropGold(std::int32_t stage, int variant);
    static BigNumber BossHp(std::int32_t stage);
    // The stage's formation target count; TargetsPerStage without formation data.
    static int TargetCount(std::int32_t stage);
    // The stage's formations have a boss wave; false without data.
    static bool HasBoss(std::int32_t stage);

    // After a cleared stage: moves max(1, count) stages (saturating), drops the failure record once the
    // failed stage is cleared, records the unlocks reached and raises Changed (not Advanced).
    static void Advance(int count);
    // Offline progress: moves to targetStage when it is ahead, records the unlocks, raises Changed then
    // Advanced. The failure record stays.
    static void AdvanceOfflineTo(std::int32_t targetStage);
    // Raises Advanced when currentStage is ahead of previousStage.
    static void NotifyAdvanced(std::int32_t previousStage, std::int32_t currentStage);
    // Stores the failed stage (below 2 as 1) and saves at once when it differs from the stored one.
    static void RecordFailedStage(std::int32_t stage);
    // Training: stage 1, then Changed.
    static void ResetToStart();
    // Developer jump to max(1, stage): records the unlocks, raises Changed.
    static void SetForDebug(std::int32_t stage);

    // At a clear, before the result is shown: the next online advance moves the laboratory's count when
    // CanSkipPreviouslyClearedStage, else 1. The laboratory is asked only in the first case.
    static void PrepareOnlineStageAdvance(
        int (*resolveAdvanceCount)() = &LaboratoryResearch::ResolveOnlineStageAdvanceCount);
    // The pending advance count (at least 1); the next one is 1 again.
    static int ConsumeOnlineStageAdvanceCount();
    // The best main stage ever cleared (the achievement counter "main_stage_best"); none before the first
    // clear, 0 for a negative count.
    static std::optional<std::int32_t> BestClearedStage();
    // The current stage lies below the best main stage ever cleared (the achievement counter).
    static bool CanSkipPreviouslyClearedStage();
    // The pending advance count is above 1.
    static bool IsPendingStageSkip();

    // A stage ended: a failure drops a pending skip; the presentation plays while anyone listens to
    // ResultPresentationStarted, which is raised with (cleared, cleared and a skip is pending).
    static void BeginResultPresentation(bool cleared);
    // The result banner is done.
    static void CompleteResultPresentation();
    // The stage field waits while this is true.
    static bool IsResultPresentationPlaying();

    // The stored stage changed.
    static engine::Event<>& Changed();
    // (previous, current) stage, raised only through NotifyAdvanced.
    static engine::Event<std::int32_t, std::int32_t>& Advanced();
    // (cleared, skip pending).
    static engine::Event<bool, bool>& ResultPresentationStarted();

    // Advance count 1, no presentation playing, no subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
