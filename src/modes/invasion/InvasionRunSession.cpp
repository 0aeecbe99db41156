/*
 * Keeps one invasion run in a file-level state and mirrors it into six integer keys of the player
 * document. Begin starts or resumes the run, RecordCurrentStageClear adds up rewards, and
 * TryFinish or RecoverAbandonedReward passes the total to a content reward settlement. The order
 * of key changes and saves carries the single payment: keys are written before a clear is recorded
 * and removed before the settlement begins.
 */
#include "modes/invasion/InvasionRunSession.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/currency/detail/IntCurrency.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "modes/ContentRules.h"
#include "modes/invasion/InvasionCombatSession.h"
#include "progression/ContentRewardSettlement.h"

namespace quorbit {
namespace {

// All zeros and inactive means no run, which is what Reset and ResetStatics assign.
struct RunState {
    bool active = false;
    int startLevel = 0;
    int lastClearedLevel = 0;
    int nextLevel = 0;
    int clearedCount = 0;
    std::int32_t accumulatedReward = 0;

    // The reward is still to be paid.
    bool Owes() const { return active && accumulatedReward > 0; }
};

RunState run;

ENGINE_REGISTER_STATICS(Game, &InvasionRunSession::ResetStatics);

PlayerData::IntMap& Keys() { return ProcessPlayerData().PermanentUnlocks; }

// The order is shared with Values and SavedRun, which pair names and numbers by index. Moving an
// entry in just one of them would, for example, load the cleared count as the reward.
const std::array<std::string, 6>& KeyNames() {
    static const std::array<std::string, 6> names{
        std::string(InvasionRunSession::ActiveKey),           std::string(InvasionRunSession::StartLevelKey),
        std::string(InvasionRunSession::LastClearedLevelKey), std::string(InvasionRunSession::NextLevelKey),
        std::string(InvasionRunSession::ClearedCountKey),     std::string(InvasionRunSession::AccumulatedRewardKey)};
    return names;
}

// In KeyNames' order.
std::array<std::int32_t, 6> Values(const RunState& state) {
    return {state.active ? 1 : 0, state.startLevel,   state.lastClearedLevel,
            state.nextLevel,      state.clearedCount, state.accumulatedReward};
}

void WriteKeys(const RunState& state) {
    const std::array<std::int32_t, 6> values = Values(state);
    for (std::size_t i = 0; i < values.size(); ++i) Keys().Set(KeyNames()[i], values[i]);
}

// Changes the document in memory only; the caller or the settlement's first save takes the removal
// to disk.
void RemoveKeys() {
    for (const std::string& key : KeyNames()) Keys().Remove(key);
}

// The run in the document; a missing key reads 0.
RunState SavedRun() {
    std::array<std::int32_t, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i) Keys().TryGetValue(KeyNames()[i], values[i]);
    return {.active = values[0] > 0,
            .startLevel = values[1],
            .lastClearedLevel = values[2],
            .nextLevel = values[3],
            .clearedCount = values[4],
            .accumulatedReward = values[5]};
}

void Persist() {
    WriteKeys(run);
    halvicorn::Save::SaveAll();
}

// At least 1, so a run begun here never starts at level 0, the value that stands for no level.
int ClearLevel() { return std::max(1, ContentRules::ClearLevel(ContentType::Invasion)); }

// Hands the owed run's reward to a new content reward settlement, which pays its base. An older pending
// settlement is settled first, so that the new one's first save is its intent; that save no longer holds
// the run's keys. A refused settlement saves nothing, and the keys are put back as they were.
std::optional<ContentRewardSettlementSnapshot> HandOverToSettlement(const RunState& owed) {
    if (!ContentRewardSettlement::RecoverGuaranteedReward()) return std::nullopt;
    RemoveKeys();
    std::optional<ContentRewardSettlementSnapshot> settlement = ContentRewardSettlement::TryBegin(
        ContentRules::RewardCurrencyFor(ContentType::Invasion), owed.accumulatedReward,
        ContentRules::RewardAdMultiplier(ContentType::Invasion));
    if (!settlement) WriteKeys(owed);
    return settlement;
}

}  // namespace

bool InvasionRunSession::IsActive() { return run.active; }

InvasionRunResult InvasionRunSession::Current() {
    return {run.active && run.clearedCount > 0,
            run.startLevel,
            run.lastClearedLevel,
            run.nextLevel,
            run.clearedCount,
            run.accumulatedReward,
            ContentRules::RewardCurrencyFor(ContentType::Invasion)};
}

void InvasionRunSession::Begin() {
    const int level = ClearLevel();
    // Read from the keys, not from memory, so an owed run is found after a restart too. A saved
    // run without a reward is dropped for a fresh one.
    const RunState saved = SavedRun();
    run = saved.Owes() ? saved : RunState{.active = true, .startLevel = level};
    // A resumed run also takes the present clear level instead of its saved next level, because
    // RecordCurrentStageClear counts a clear only when the two are equal.
    run.nextLevel = level;
    InvasionCombatSession::BeginStage();
    Persist();
}

InvasionRunResult InvasionRunSession::RecordCurrentStageClear() {
    if (!run.active) Begin();
    const int level = ClearLevel();
    // Stops a level from counting twice. After level 5 is recorded the next level is at least 6,
    // so a further call that still finds clear level 5 returns the run unchanged.
    if (level != run.nextLevel) return Current();

    // A negative preview adds nothing, so the total never shrinks.
    run.accumulatedReward = detail::SaturatingAdd(
        run.accumulatedReward, std::max(0, ContentRules::PreviewRewardFor(ContentType::Invasion, level)));
    run.lastClearedLevel = level;
    ++run.clearedCount;
    // The level's reward and its clear reach the disk in the clear's save: a restart neither pays the level
    // twice nor loses it.
    WriteKeys(run);
    ContentRules::RecordClear(ContentType::Invasion);
    // If the clear level still reads 5 after clearing 5, the next level is 6; if it reads 8, the
    // next level is 8.
    run.nextLevel = std::max(level + 1, ClearLevel());
    InvasionCombatSession::BeginStage();
    // The keys written before the clear still held the old next level; this save brings the new
    // one. Should the game stop in between, Begin works the next level out again.
    Persist();
    return Current();
}

bool InvasionRunSession::TryFinish(InvasionRunResult& result, ContentRewardSettlementSnapshot& settlement) {
    // Taken before Reset wipes the run, so the caller still gets the final numbers.
    result = Current();
    settlement = {};
    // A run left before its first clear skips the settlement and goes straight to Reset, with an
    // empty snapshot.
    if (result.HasProgress() && result.AccumulatedReward() > 0) {
        const std::optional<ContentRewardSettlementSnapshot> begun = HandOverToSettlement(run);
        if (!begun) return false;
        settlement = *begun;
    }
    Reset();
    return true;
}

InvasionRunResult InvasionRunSession::Finish() {
    InvasionRunResult result;
    ContentRewardSettlementSnapshot settlement;
    if (!TryFinish(result, settlement)) {
        return {result.HasProgress(), result.StartLevel(),   result.LastClearedLevel(),
                result.NextLevel(),   result.ClearedCount(), 0,
                result.Currency()};
    }
    // The snapshot stays empty when the run had no reward, and then there is nothing to mark.
    if (settlement.IsValid()) ContentRewardSettlement::MarkPreparedForResultPanel(settlement.Id);
    return result;
}

void InvasionRunSession::Reset() {
    run = {};
    InvasionCombatSession::EndRun();
    RemoveKeys();
    halvicorn::Save::SaveAll();
}

bool InvasionRunSession::RecoverAbandonedReward() {
    // Works from the keys, since memory holds no run at start-up, and leaves the state in memory
    // untouched.
    const RunState saved = SavedRun();
    if (!saved.Owes()) return true;
    const std::optional<ContentRewardSettlementSnapshot> settlement = HandOverToSettlement(saved);
    return settlement && ContentRewardSettlement::Complete(settlement->Id);
}

void InvasionRunSession::ResetStatics() { run = {}; }

}  // namespace quorbit
