/*
 * Takes an absence through the whole offline sequence: eligibility, time window, rates, replay,
 * write-back and result. ComputeAndApply checks the stored idle flag before calling Compute, which
 * itself does not look at that flag or store the last result. The last result and the Resumed
 * subscribers share one static state. Computing raises no event, so a caller that wants
 * subscribers informed follows with NotifyResumed.
 */
#include "progression/OfflineProgress.h"

#include "core/currency/GoldWallet.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Statics.h"
#include "progression/OfflineCombatRates.h"
#include "progression/OfflineLimits.h"
#include "progression/OfflineProgressSessionEligibility.h"
#include "progression/OfflineRatesCache.h"
#include "progression/OfflineReplay.h"
#include "progression/OfflineStageCapPrediction.h"
#include "progression/Stage.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

struct State {
    OfflineProgressResult lastResult;
    engine::Event<const OfflineProgressResult&> resumed;
};

State& S() {
    static State state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &OfflineProgress::ResetStatics);

void WriteBack(const OfflineReplayOutcome& outcome, std::int32_t startStage) {
    // The wallet is set to the replay's final amount, not increased by it. Gold changed between
    // reading the wallet for Simulate and this call would be overwritten.
    GoldWallet::Set(outcome.wallet, OfflineProgress::GoldReason);
    const OfflineSnapshot& levels = outcome.snapshot;
    Upgrades::ApplyOfflineGoldLevels(levels.AttackLevel, levels.SpeedLevel, levels.GoldLevel, outcome.upgradeCount);
    if (levels.Stage > startStage) Stage::AdvanceOfflineTo(levels.Stage);
}

}  // namespace

OfflineProgressResult OfflineProgress::ComputeAndApply(std::int64_t lastSeenUnix, std::int64_t nowUnix) {
    S().lastResult = WasIdleWhenBackgrounded() ? Compute(lastSeenUnix, nowUnix) : OfflineProgressResult();
    return S().lastResult;
}

OfflineProgressResult OfflineProgress::Compute(std::int64_t lastSeenUnix, std::int64_t nowUnix) {
    const OfflineSnapshot before = OfflineSnapshot::Current();
    const OfflineProgressResult none(false, 0, before, before, false, BigNumber::Zero, BigNumber::Zero);
    // Both early exits come before any write, and their result carries the same snapshot as before
    // and after.
    if (!AccountRuntimeGate::MutationAllowed()) return none;
    const halvicorn::OfflineWindow window = OfflineLimits::Window(lastSeenUnix, nowUnix);
    if (!window.Eligible()) return none;

    // Built anew for each run so that the equipment bonuses are current, and declared first so
    // that it is destroyed after the cache wrapping it.
    OfflineCombatRates live;
    OfflineRatesCache rates(live);
    const OfflineReplayOutcome outcome =
        OfflineReplay::Simulate(rates, static_cast<double>(window.AppliedSeconds()), before.Stage,
                                OfflineLimits::StageCap(before.Stage), before, GoldWallet::Amount());
    WriteBack(outcome, before.Stage);
    // The after snapshot is read from the live state, not from the outcome, so it must follow
    // WriteBack to show the levels and stage now in force.
    return OfflineProgressResult(true, window.AppliedSeconds(), before, OfflineSnapshot::Current(), outcome.capReached,
                                 outcome.earned, outcome.spent);
}

void OfflineProgress::NotifyResumed(const OfflineProgressResult& result) {
    // Stored before the event is raised, so a handler that asks for LastResult sees this same
    // result.
    S().lastResult = result;
    S().resumed.Raise(result);
}

const OfflineProgressResult& OfflineProgress::LastResult() { return S().lastResult; }

engine::Event<const OfflineProgressResult&>& OfflineProgress::Resumed() { return S().resumed; }

// Uses the same rates as a real replay but checks neither the account lock nor the time window,
// and does not go through WriteBack.
std::optional<std::int64_t> OfflineProgress::TryPredictStageCapSeconds(std::int64_t maximumSeconds) {
    OfflineCombatRates live;
    OfflineRatesCache rates(live);
    return OfflineStageCapPrediction::Predict(rates, maximumSeconds);
}

void OfflineProgress::RecordBackgroundEligibility(bool eligible) {
    OfflineProgressSessionEligibility::Record(eligible);
}

bool OfflineProgress::WasIdleWhenBackgrounded() { return OfflineProgressSessionEligibility::WasIdleWhenBackgrounded(); }

void OfflineProgress::ResetStatics() {
    S().lastResult = {};
    S().resumed.Clear();
}

}  // namespace quorbit
