#pragma once
// The invasion run: consecutive levels on one field, the reward of every cleared level added up and paid
// when the run ends. The run lives in memory and in six keys of PlayerData.PermanentUnlocks (Active is 1
// or 0), saved while it is active, so that a run cut short by closing the game is still paid at the next
// start.
//
// The reward is paid exactly once across restarts. It is owed by either the run's keys or a content
// reward settlement, never both on disk: the keys leave the document in the save that records the
// settlement's intent. A run whose settlement is refused stays owed; the next Begin continues it rather
// than starting over, and the start-up recovery pays it otherwise. Main thread only.
#include <string_view>

#include "modes/invasion/InvasionRunResult.h"
#include "progression/ContentRewardSettlementSnapshot.h"

namespace quorbit {

class InvasionRunSession {
public:
    static constexpr std::string_view Prefix = "InvasionRunSettlement:";
    static constexpr std::string_view ActiveKey = "InvasionRunSettlement:Active";
    static constexpr std::string_view StartLevelKey = "InvasionRunSettlement:StartLevel";
    static constexpr std::string_view LastClearedLevelKey = "InvasionRunSettlement:LastClearedLevel";
    static constexpr std::string_view NextLevelKey = "InvasionRunSettlement:NextLevel";
    static constexpr std::string_view ClearedCountKey = "InvasionRunSettlement:ClearedCount";
    static constexpr std::string_view AccumulatedRewardKey = "InvasionRunSettlement:AccumulatedReward";

    InvasionRunSession() = delete;

    static bool IsActive();
    // The run so far, in the invasion's reward currency.
    static InvasionRunResult Current();

    // On entering the invasion: a run from the invasion's clear level with nothing cleared, or the owed run
    // left by a refused settlement (or not recovered at start-up) continued at that level. Begins a combat
    // level and saves.
    static void Begin();
    // The current level is cleared: when it is the run's next level, its reward is added, the content's
    // clear recorded and a new combat level begun; any other level records nothing. Begins a run when none
    // is active. Returns the run.
    static InvasionRunResult RecordCurrentStageClear();
    // Ends the run. A run with a reward opens a settlement that pays its base (settlement: the snapshot,
    // else empty); when it cannot be opened the run is kept, active and saved, and false is returned.
    static bool TryFinish(InvasionRunResult& result, ContentRewardSettlementSnapshot& settlement);
    // TryFinish, handing a valid settlement to the result panel; the run as it ended. A kept run reports
    // no reward, since nothing was paid and the panel must not settle it a second time.
    static InvasionRunResult Finish();
    // No run: the combat ends, the keys go and the document is saved.
    static void Reset();
    // At start-up: a saved active run with a reward is settled base-only and its keys removed. True when
    // nothing was owed or it is paid; false when it stays owed (keys kept) or its settlement could not pay
    // yet (the settlement's own start-up recovery pays it).
    static bool RecoverAbandonedReward();

    // No run in memory; the keys stay.
    static void ResetStatics();
};

}  // namespace quorbit
