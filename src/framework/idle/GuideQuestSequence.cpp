/*
 * Walks guide quests along two tracks without holding any progress itself: the lists are set at
 * construction, and each position and counter sits in the caller's state. A signal passes through
 * ApplyNormal or ApplyRepeat, which look up the current quest, to the static Apply, which raises
 * the counters up to their goals. A completed quest then ignores further signals until
 * AdvanceNormal or AdvanceRepeat moves the track on. Completion checks and views also resize the
 * state's counters, which is why they take a mutable state.
 */
#include "framework/idle/GuideQuestSequence.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/idle/detail/Saturating.h"

namespace halvicorn {
namespace {

// A null quest counts as having no conditions, so stepping past the last normal quest leaves an
// empty counter list.
int ConditionCount(const GuideQuestDefinitionPtr& definition) {
    return definition ? static_cast<int>(definition->Conditions().size()) : 0;
}

bool Advances(const ProgressSignal& signal) {
    return !signal.Type().empty() && signal.Amount() > 0 && signal.Source() == ProgressSource::LivePlay;
}

}  // namespace

GuideQuestSequence::GuideQuestSequence(std::vector<GuideQuestDefinitionPtr> normal,
                                       std::vector<GuideQuestDefinitionPtr> repeat)
    : normal_(std::move(normal)), repeat_(std::move(repeat)) {}

GuideQuestDefinitionPtr GuideQuestSequence::CurrentNormal(const GuideQuestTrackState* state) const {
    return At(normal_, state ? state->Index : 0);
}

GuideQuestDefinitionPtr GuideQuestSequence::CurrentRepeat(const GuideQuestTrackState* state) const {
    return At(repeat_, state ? state->Index : 0);
}

bool GuideQuestSequence::Apply(GuideQuestTrackState* normalState, GuideQuestTrackState* repeatState,
                               const ProgressSignal& signal) const {
    // Both tracks take the signal; no short-circuit.
    const bool normalChanged = ApplyNormal(normalState, signal);
    const bool repeatChanged = ApplyRepeat(repeatState, signal);
    return normalChanged || repeatChanged;
}

bool GuideQuestSequence::ApplyNormal(GuideQuestTrackState* state, const ProgressSignal& signal) const {
    return Apply(CurrentNormal(state), state, signal);
}

bool GuideQuestSequence::ApplyRepeat(GuideQuestTrackState* state, const ProgressSignal& signal) const {
    return Apply(CurrentRepeat(state), state, signal);
}

GuideQuestView GuideQuestSequence::Visible(GuideQuestTrackState* normalState, GuideQuestTrackState* repeatState) const {
    const GuideQuestDefinitionPtr repeat = CurrentRepeat(repeatState);
    if (IsComplete(repeat, repeatState)) return View(repeat, repeatState);
    // Without a normalState the first normal quest is still found here, and View then returns the
    // empty view instead of falling through to the repeat quest.
    if (GuideQuestDefinitionPtr normal = CurrentNormal(normalState)) return View(normal, normalState);
    return View(repeat, repeatState);
}

GuideQuestView GuideQuestSequence::Normal(GuideQuestTrackState* state) const {
    return View(CurrentNormal(state), state);
}

GuideQuestView GuideQuestSequence::Repeat(GuideQuestTrackState* state) const {
    return View(CurrentRepeat(state), state);
}

bool GuideQuestSequence::AdvanceNormal(GuideQuestTrackState* state) const {
    // IsComplete is false for a null state, so the lines below can dereference it.
    if (!IsComplete(CurrentNormal(state), state)) return false;
    // With 3 quests, Index goes from 2 to 3 and the track is finished: CurrentNormal gives null
    // there, so a further call returns false.
    state->Index = std::min(static_cast<int>(normal_.size()), state->Index + 1);
    // Must follow the index change, so that the counters are sized for the new quest.
    state->ResetProgress(ConditionCount(CurrentNormal(state)));
    return true;
}

bool GuideQuestSequence::AdvanceRepeat(GuideQuestTrackState* state) const {
    if (!IsComplete(CurrentRepeat(state), state)) return false;
    // With 3 quests, Index 2 becomes 3 and wraps to 0. A track of one quest wraps on each advance.
    if (++state->Index >= static_cast<int>(repeat_.size())) {
        state->Index = 0;
        // A saved count at the largest value stays there instead of wrapping negative.
        if (state->Cycle < std::numeric_limits<int>::max()) ++state->Cycle;
    }
    // Needed even when a one-quest track wraps onto itself: the old counters still meet their
    // goals, so the quest would read as complete again.
    state->ResetProgress(ConditionCount(CurrentRepeat(state)));
    return true;
}

bool GuideQuestSequence::IsComplete(const GuideQuestDefinitionPtr& definition, GuideQuestTrackState* state) {
    if (!definition || !state) return false;
    const std::vector<GuideQuestCondition>& conditions = definition->Conditions();
    // Must come before the loop: a restored state may hold fewer counters than the quest has
    // conditions, and Progress[i] would then read past the end.
    state->Prepare(static_cast<int>(conditions.size()));
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (state->Progress[i] < conditions[i].Goal()) return false;
    }
    return true;
}

bool GuideQuestSequence::Apply(const GuideQuestDefinitionPtr& definition, GuideQuestTrackState* state,
                               const ProgressSignal& signal) {
    // IsComplete also fits the counters to the quest's conditions.
    if (!definition || !state || !Advances(signal) || IsComplete(definition, state)) return false;
    const std::vector<GuideQuestCondition>& conditions = definition->Conditions();
    bool changed = false;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const GuideQuestCondition& condition = conditions[i];
        if (!condition.Matches(signal)) continue;
        const std::int64_t old = state->Progress[i];
        // Highest keeps the best single amount, while the other case accumulates. From 5, a signal
        // of 3 leaves Highest at 5 but adds up to 8, which a goal of 7 then holds at 7.
        const std::int64_t candidate = condition.Mode() == GuideQuestProgressMode::Highest
                                           ? std::max(old, signal.Amount())
                                           : SaturatingAdd(old, signal.Amount());
        // A stored counter above its goal is lowered here too: 12 against a goal of 10 becomes 10
        // and counts as a change.
        const std::int64_t updated = std::min(candidate, condition.Goal());
        if (updated != old) {
            state->Progress[i] = updated;
            changed = true;
        }
    }
    return changed;
}

GuideQuestView GuideQuestSequence::View(const GuideQuestDefinitionPtr& definition, GuideQuestTrackState* state) {
    if (!definition || !state) return {};
    // Comes before the copy below because IsComplete fits Progress to the quest.
    const bool completed = IsComplete(definition, state);
    return GuideQuestView(definition, state->Progress, completed);
}

GuideQuestDefinitionPtr GuideQuestSequence::At(const std::vector<GuideQuestDefinitionPtr>& list, int index) {
    // The negative test guards the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

std::int64_t GuideQuestSequence::SaturatingAdd(std::int64_t left, std::int64_t right) {
    return idle::detail::SaturatingAdd(left, right);
}

}  // namespace halvicorn
