/*
 * Holds the one combat state of the current level and publishes it as snapshots. BeginStage and
 * EndRun replace the state whole; between them RecordEnemyDefeated and TryApplyContact advance it
 * and report the outcome to their caller. Neither a cleared level nor a defeat makes it inactive:
 * that is left to EndRun.
 */
#include "modes/invasion/InvasionCombatSession.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

struct CombatState {
    bool active = false;
    int health = 0;
    int defeatedEnemies = 0;
    float nextContactTime = 0;
};

CombatState state;

ENGINE_REGISTER_STATICS(Game, &InvasionCombatSession::ResetStatics);

// Fields not named here return to their initial values, so no kills or contact delay carry over
// from the level before.
void Reset(bool active) { state = {.active = active, .health = active ? InvasionCombatSession::MaxHealth : 0}; }

void RaiseChanged() {
    // The snapshot is built only for a listener.
    if (!InvasionCombatSession::Changed().Empty())
        InvasionCombatSession::Changed().Raise(InvasionCombatSession::Current());
}

}  // namespace

InvasionCombatState InvasionCombatSession::Current() {
    return {state.active, state.health, MaxHealth, state.defeatedEnemies, EnemiesPerStage};
}

void InvasionCombatSession::BeginStage() {
    Reset(true);
    RaiseChanged();
}

void InvasionCombatSession::EndRun() {
    Reset(false);
    RaiseChanged();
}

bool InvasionCombatSession::RecordEnemyDefeated() {
    if (!state.active) return false;
    // Kills beyond the hundredth still report a cleared level but leave the count at 100.
    if (state.defeatedEnemies >= EnemiesPerStage) return true;
    ++state.defeatedEnemies;
    RaiseChanged();
    return state.defeatedEnemies >= EnemiesPerStage;
}

InvasionContactResult InvasionCombatSession::TryApplyContact(float currentTime) {
    const int remaining = std::max(state.health, 0);
    if (!state.active) return {.RemainingHealth = remaining};
    // Checked before the delay, so with a single life the delay never decides; it matters only if
    // MaxHealth is raised.
    if (state.health <= 0) return {.Defeated = true};
    if (currentTime < state.nextContactTime) return {.RemainingHealth = remaining};

    --state.health;
    // A hit at 12.0 blocks touches until 13.0, and one at exactly 13.0 counts again.
    state.nextContactTime = currentTime + ContactInvulnerabilitySeconds;
    // Built before the events are raised, so a listener that begins or ends a level cannot alter
    // what the caller gets.
    const InvasionContactResult result{
        .Applied = true, .Defeated = state.health <= 0, .RemainingHealth = std::max(state.health, 0)};
    PlayerHit().Raise(result);
    RaiseChanged();
    return result;
}

bool InvasionCombatSession::IsWithinTargetingRange(engine::Vector3, const TargetModel* target) {
    return target && !target->IsBroken();
}

engine::Event<InvasionCombatState>& InvasionCombatSession::Changed() {
    static engine::Event<InvasionCombatState> changed;
    return changed;
}

engine::Event<InvasionContactResult>& InvasionCombatSession::PlayerHit() {
    static engine::Event<InvasionContactResult> hit;
    return hit;
}

void InvasionCombatSession::ResetStatics() {
    Reset(false);
    Changed().Clear();
    PlayerHit().Clear();
}

}  // namespace quorbit
