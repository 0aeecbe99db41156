#pragma once
// The replay of time away on the idle stage: enemies of the stage's formations killed one by one, each
// normal kill paying its offline gold into a private wallet that buys the cheapest gold upgrade whenever
// it can, and cleared stages advancing up to a cap. It reads the formations and the field's timings
// through ModeProgress and writes nothing.

#include <cstddef>
#include <cstdint>

#include "core/numbers/BigNumber.h"
#include "progression/IOfflineRates.h"
#include "progression/ModeProgress.h"
#include "progression/OfflineSnapshot.h"

namespace quorbit {

struct OfflineReplayOutcome {
    // The stage reached and the levels bought, on the snapshot the replay started from.
    OfflineSnapshot snapshot;
    // The wallet after the replay's kills and purchases.
    BigNumber wallet;
    // Gold the kills paid.
    BigNumber earned;
    // Gold the upgrades bought took, and the levels they added over all three.
    BigNumber spent;
    std::int64_t upgradeCount = 0;
    std::int64_t kills = 0;
    // A cap above 0 and the end stage at or above it.
    bool capReached = false;
};

class OfflineReplay {
public:
    // Seconds between the kills of one wave's entrance.
    static constexpr double EntrySpacingSeconds = 0.012;
    // Seconds of play a replay walks attempt by attempt; repeats added up in one step are not counted. A
    // player's longest window is the balance's 8 h plus 10 minutes a level of the laboratory's offline
    // research, whose level L takes L(L + 1) points: 2^18 s (72.8 h) would need level 389, 151,710 points
    // or over 3 million cores drawn onto that one research. Every attempt the walk goes on from takes at
    // least a one-second kill, so whatever a save holds, the walk is at most 2^18 attempts.
    static constexpr double WalkBudgetSeconds = 262'144;

    OfflineReplay() = delete;

    // Replays awaySeconds from max(1, startStage) with the gold and levels given, stage by stage up to
    // maxStage (at the cap the same stage again). It ends when the time is spent, when a stage has no
    // formation content, or after an attempt that killed nothing and changed nothing, since every later
    // attempt would repeat it. Attempts that repeat one another are added up in one step until the next
    // purchase or the end of the time draws near. Once the attempts played one at a time have spent
    // WalkBudgetSeconds it ends as if the time had run out. Throws GameDataError "Missing required Content row
    // 'Idle'." without the idle stage's row, whose time limit (at least 1 s) bounds every attempt.
    static OfflineReplayOutcome Simulate(IOfflineRates& rates, double awaySeconds, std::int32_t startStage,
                                         std::int32_t maxStage, const OfflineSnapshot& levels, const BigNumber& wallet);
    // The idle stage's time limit in seconds, at least 1; throws as Simulate.
    static double IdleTimeLimit();
    // A wave's entrance: EntrySpacingSeconds per entry after the first, the intro, and the delay before
    // every wave but the first (position 0).
    static double WaveSeconds(std::size_t wavePosition, std::size_t entryCount, const StageFlowTimings& timings);
    // The pause and the exit after a clear.
    static double ClearGapSeconds(const StageFlowTimings& timings);
};

}  // namespace quorbit
