#pragma once
// Brings the guide quests' tracks up to the game's state: the daily counters, the skips of quests that can
// no longer be done, and progress that the state already shows (a stage reached, a level bought, items
// owned), so conditions that can no longer be met complete by themselves instead of blocking the chain.
// Main thread only.

#include <cstdint>
#include <optional>

#include "framework/idle/GuideQuestCondition.h"
#include "progression/GuideQuestTracks.h"

namespace quorbit {

// The signals being reported in the current call: their conditions are then counted by the signal, not
// read from the state, so a purchase or a claim counts once.
struct GuideQuestReporting {
    bool skinPurchase = false;
    bool shopDailyReward = false;
};

class GuideQuestReconciler {
public:
    GuideQuestReconciler() = delete;

    // The daily counters; then on the normal track the skin quest "7" is skipped while every purchasable
    // skin is owned, and a "weapon_select_b" quest while no weapon can ever be made or merged again; then
    // the current normal quest takes the state's progress. On a finished normal track, capped daily quests
    // exhausted for today are skipped (at most once round) and the first other quest takes the state's
    // progress. True when anything changed.
    static bool Reconcile(GuideQuestTracks& tracks, GuideQuestReporting reporting);
    // The state's value of a condition (type and target ignoring case); none where the state tells nothing.
    static std::optional<std::int64_t> CurrentProgress(const halvicorn::GuideQuestCondition& condition);
};

}  // namespace quorbit
