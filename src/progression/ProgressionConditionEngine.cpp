/*
 * Answers gate queries from one cached value and raises an event when that value may have moved.
 * The first use, through IsMet or Changed, hooks the weapon and tutorial events. Each of these
 * marks the cache dirty and, once a value exists, recomputes it at once to compare old with new,
 * so listeners that then query the gate read the fresh result.
 */
#include "progression/ProgressionConditionEngine.h"

#include "core/data/WeaponGrade.h"
#include "engine/core/Statics.h"
#include "progression/GuideQuest.h"
#include "progression/GuideQuestProgressObserver.h"
#include "progression/TutorialProgress.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

struct State {
    bool initialized = false;
    bool levelUpIapOfferCached = false;
    bool levelUpIapOfferEvaluated = false;
    bool levelUpIapOfferDirty = true;
};

State& S() {
    static State state;
    return state;
}

engine::Event<>& StateChanged() {
    static engine::Event<> changed;
    return changed;
}

// Players outside the new-player cohort never run the weapon tutorial.
bool WeaponTutorialCompleted() {
    return !TutorialProgress::UsesTutorialFlows() || TutorialProgress::IsCompleted("WeaponIntro");
}

bool LevelUpIapOfferMet() {
    State& s = S();
    if (s.levelUpIapOfferEvaluated && !s.levelUpIapOfferDirty) return s.levelUpIapOfferCached;
    s.levelUpIapOfferCached = Weapons::HasDiscoveredAtLeast(WeaponGrade::B) && WeaponTutorialCompleted();
    s.levelUpIapOfferEvaluated = true;
    s.levelUpIapOfferDirty = false;
    return s.levelUpIapOfferCached;
}

void InvalidateLevelUpIapOffer() {
    State& s = S();
    const bool hadValue = s.levelUpIapOfferEvaluated;
    const bool previous = s.levelUpIapOfferCached;
    s.levelUpIapOfferDirty = true;
    // Before the gate is first read there is no old value to compare, so every invalidation raises
    // and the evaluation waits for a reader. Afterwards false to false stays silent and false to
    // true raises.
    if (!hadValue || LevelUpIapOfferMet() != previous) StateChanged().Raise();
}

}  // namespace

void ProgressionConditionEngine::Initialize() {
    State& s = S();
    if (s.initialized) return;
    // Set before the subscriptions, so a nested call while they are being made returns at once
    // instead of subscribing twice.
    s.initialized = true;
    Weapons::Changed().Add(InvalidateLevelUpIapOffer);
    TutorialProgress::FlowCompleted().Add(InvalidateLevelUpIapOffer);
    TutorialProgress::MovementLessonCompletionChanged().Add([] {
        // Guide quests are told of the lesson before the gate's listeners are.
        GuideQuest::NotifyTutorialStateChanged();
        InvalidateLevelUpIapOffer();
    });
    GuideQuestProgressObserver::Initialize();
}

bool ProgressionConditionEngine::IsMet(ProgressionGate gate) {
    Initialize();
    return gate == ProgressionGate::LevelUpIapOffer && LevelUpIapOfferMet();
}

engine::Event<>& ProgressionConditionEngine::Changed() {
    Initialize();
    return StateChanged();
}

void ProgressionConditionEngine::ResetStatics() {
    // This also clears initialized, so the next IsMet or Changed call subscribes again.
    S() = State{};
    StateChanged().Clear();
}

ENGINE_REGISTER_STATICS(Game, &ProgressionConditionEngine::ResetStatics);

}  // namespace quorbit
