/*
 * Moves the player through the main stages and converts between stage numbers and chapter labels.
 * The number lives in PlayerData; changing it stores the new value first, then records unlocks
 * where needed, then raises events, so listeners read the new stage. For online play
 * PrepareOnlineStageAdvance sets how many stages the next clear is worth, BeginResultPresentation
 * drops that on a failure, and ConsumeOnlineStageAdvanceCount hands it out once. This pending
 * state is kept in memory only.
 */
#include "progression/Stage.h"

#include <algorithm>
#include <limits>

#include "core/data/FormulaGameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/numbers/NumberText.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "progression/ModeProgress.h"
#include "progression/SeasonPass.h"
#include "progression/Unlocks.h"

namespace quorbit {
namespace {

// The achievement counter of the highest main stage ever cleared, raised before each advance.
constexpr const char* BestMainStageCounter = "main_stage_best";

// The state between a result and the next advance: a count of 1 is a plain step, more than 1 a
// skip.
struct OnlineAdvance {
    int pendingCount = 1;
    bool presentationPlaying = false;
};

OnlineAdvance& Online() {
    static OnlineAdvance state;
    return state;
}

void Store(std::int32_t stage) { ProcessPlayerData().Stage.SetValue(stage); }

}  // namespace

// Stage numbers start at 1, so a stored 0 or negative value reads as the first stage.
std::int32_t Stage::Current() { return std::max(ProcessPlayerData().Stage.Value(), 1); }

std::int32_t Stage::LastFailedStage() { return std::max(ProcessPlayerData().LastFailedStage.Value(), 0); }

std::string Stage::Label(std::int32_t stage) {
    return std::to_string(ChapterOf(stage)) + "-" + std::to_string(StageInChapter(stage));
}

// Accepts a plain stage number or chapter-stage: "6-1" gives 5 × StagesPerChapter + 1. A leading
// dash is refused, so "-3" is not read as a negative stage.
std::optional<std::int32_t> Stage::FromLabel(std::string_view text) {
    const std::string_view trimmed = NumberText::Trim(text);
    const std::size_t dash = trimmed.find('-');
    if (dash == std::string_view::npos) {
        const std::optional<std::int32_t> stage = NumberText::ParseInt32(trimmed);
        return stage && *stage > 0 ? stage : std::nullopt;
    }
    if (dash == 0) return std::nullopt;
    const std::optional<std::int32_t> chapter = NumberText::ParseInt32(trimmed.substr(0, dash));
    const std::optional<std::int32_t> inChapter = NumberText::ParseInt32(trimmed.substr(dash + 1));
    if (!chapter || !inChapter || *chapter < 1 || *inChapter < 1 || *inChapter > StagesPerChapter) return std::nullopt;
    // Computed in 64 bits, since a large chapter times StagesPerChapter can exceed 32; the check
    // below then refuses what does not fit.
    const std::int64_t stage = std::int64_t{*chapter - 1} * StagesPerChapter + *inChapter;
    if (stage > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(stage);
}

std::int32_t Stage::FromUnlockLabel(std::string_view label) {
    if (NumberText::Trim(label).empty()) throw GameDataError("Content UnlockStage is empty.");
    if (const std::optional<std::int32_t> stage = FromLabel(label)) return *stage;
    throw GameDataError("Invalid Content UnlockStage '" + std::string(label) +
                        "'. Expected chapter-stage, for example 6-1.");
}

// Only the chapter is passed on, so stages of one chapter share their monster figures.
MonsterStatRow Stage::MonsterStat(std::int32_t stage) { return FormulaGameData::MonsterStat(ChapterOf(stage)); }

BigNumber Stage::MonsterHp(std::int32_t stage, int variant) { return MonsterStat(stage).HpOf(variant); }

BigNumber Stage::MonsterDropGold(std::int32_t stage, int variant) { return MonsterStat(stage).DropGoldOf(variant); }

BigNumber Stage::BossHp(std::int32_t stage) { return MonsterStat(stage).BossHp; }

int Stage::TargetCount(std::int32_t stage) {
    return ModeProgress::FormationTargetCount(stage).value_or(TargetsPerStage);
}

bool Stage::HasBoss(std::int32_t stage) { return ModeProgress::FormationHasBoss(stage); }

// A count below 1 still moves one stage. The sum is taken in 64 bits and held at 2147483647, as a
// 32-bit sum would overflow near the top.
void Stage::Advance(int count) {
    const std::int32_t cleared = Current();
    const std::int64_t next = std::int64_t{cleared} + std::max(1, count);
    Store(static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max())));
    const std::int32_t failed = LastFailedStage();
    // The mark is compared with the stage just cleared, not the one moved to: with a failure at
    // 12, clearing 12 removes it, while clearing 11 keeps it.
    if (failed > 0 && cleared >= failed) ProcessPlayerData().LastFailedStage.SetValue(0);
    Unlocks::RecordCurrentUnlocks();
    // Comes after the store because a report that completes a quest saves at once, and that save
    // should hold the new stage.
    SeasonPass::ReportStageClear(1);
    Changed().Raise();
}

// Moves forward only; a target at or below the current stage changes nothing and raises nothing.
// Unlike Advance it reports no stage clear to the season pass and leaves the failure mark alone.
void Stage::AdvanceOfflineTo(std::int32_t targetStage) {
    const std::int32_t previous = Current();
    if (previous >= targetStage) return;
    Store(targetStage);
    Unlocks::RecordCurrentUnlocks();
    Changed().Raise();
    NotifyAdvanced(previous, targetStage);
}

void Stage::NotifyAdvanced(std::int32_t previousStage, std::int32_t currentStage) {
    if (currentStage > previousStage) Advanced().Raise(previousStage, currentStage);
}

void Stage::RecordFailedStage(std::int32_t stage) {
    const std::int32_t failed = std::max(stage, 1);
    PlayerData& data = ProcessPlayerData();
    // Failing the same stage again returns here, which spares a save of every document.
    if (failed == data.LastFailedStage.Value()) return;
    data.LastFailedStage.SetValue(failed);
    halvicorn::Save::SaveAll();
}

// Leaves the best cleared stage as it is, so a player sent back to 1 can qualify for skipping.
void Stage::ResetToStart() {
    Store(1);
    Changed().Raise();
}

void Stage::SetForDebug(std::int32_t stage) {
    Store(std::max(stage, 1));
    Unlocks::RecordCurrentUnlocks();
    Changed().Raise();
}

// The callback runs only when a skip is allowed; otherwise the count is 1 without asking it.
void Stage::PrepareOnlineStageAdvance(int (*resolveAdvanceCount)()) {
    Online().pendingCount = CanSkipPreviouslyClearedStage() ? resolveAdvanceCount() : 1;
}

int Stage::ConsumeOnlineStageAdvanceCount() {
    const int count = std::max(Online().pendingCount, 1);
    // Put back to 1 so that a skip is used once; a second call without a new preparation returns
    // 1.
    Online().pendingCount = 1;
    return count;
}

// None means the counter was never written, which differs from a stored 0; negative values read as
// 0.
std::optional<std::int32_t> Stage::BestClearedStage() {
    std::int32_t best = 0;
    if (!ProcessPlayerData().AchievementCounters.TryGetValue(BestMainStageCounter, best)) return std::nullopt;
    return std::max(best, 0);
}

// Strictly below the best: with a best of 12, stage 11 qualifies and stage 12 does not. Without a
// counter the best counts as 0, so nothing qualifies.
bool Stage::CanSkipPreviouslyClearedStage() { return Current() < BestClearedStage().value_or(0); }

bool Stage::IsPendingStageSkip() { return Online().pendingCount > 1; }

void Stage::BeginResultPresentation(bool cleared) {
    // A failure drops the skip before the event goes out, so it cannot carry over to a later
    // clear.
    if (!cleared) Online().pendingCount = 1;
    // Set before the raise, so a listener that completes at once leaves the flag off. Without
    // listeners it stays off, as nobody would be there to call CompleteResultPresentation.
    Online().presentationPlaying = !ResultPresentationStarted().Empty();
    ResultPresentationStarted().Raise(cleared, cleared && IsPendingStageSkip());
}

void Stage::CompleteResultPresentation() { Online().presentationPlaying = false; }

bool Stage::IsResultPresentationPlaying() { return Online().presentationPlaying; }

engine::Event<>& Stage::Changed() {
    static engine::Event<> changed;
    return changed;
}

engine::Event<std::int32_t, std::int32_t>& Stage::Advanced() {
    static engine::Event<std::int32_t, std::int32_t> advanced;
    return advanced;
}

engine::Event<bool, bool>& Stage::ResultPresentationStarted() {
    static engine::Event<bool, bool> started;
    return started;
}

// Drops the pending count and the playing flag along with the subscribers, so a skip prepared
// before the reset does not survive it.
void Stage::ResetStatics() {
    Online() = {};
    Changed().Clear();
    Advanced().Clear();
    ResultPresentationStarted().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Stage::ResetStatics);

}  // namespace quorbit
