#pragma once
// The rules of a guide: a normal track of quests walked once from first to last, and a
// repeat track walked in a loop. The tracks' positions and counters live in
// GuideQuestTrackState values that the caller owns; a missing (null) state is allowed
// everywhere and changes nothing.
//
// Only live-play signals with a type and a positive amount advance quests: offline
// simulation, recovery and debug progress never do.

#include <cstdint>
#include <vector>

#include "framework/idle/GuideQuestDefinition.h"
#include "framework/idle/GuideQuestTrackState.h"
#include "framework/idle/GuideQuestView.h"
#include "framework/idle/ProgressSignal.h"

namespace halvicorn {

class GuideQuestSequence {
public:
    // Null entries in the lists are kept and read as missing quests.
    GuideQuestSequence(std::vector<GuideQuestDefinitionPtr> normal, std::vector<GuideQuestDefinitionPtr> repeat);

    // The quest at the state's Index (0 without a state), or null when the index is
    // outside the list; a finished normal track has none.
    GuideQuestDefinitionPtr CurrentNormal(const GuideQuestTrackState* state) const;
    GuideQuestDefinitionPtr CurrentRepeat(const GuideQuestTrackState* state) const;

    // Applies the signal to both tracks' current quests; true when any counter changed.
    bool Apply(GuideQuestTrackState* normalState, GuideQuestTrackState* repeatState,
               const ProgressSignal& signal) const;
    // Applies the signal to one track's current quest; true when any counter changed.
    bool ApplyNormal(GuideQuestTrackState* state, const ProgressSignal& signal) const;
    bool ApplyRepeat(GuideQuestTrackState* state, const ProgressSignal& signal) const;

    // The quest to show: the repeat quest while it waits for its claim, else the normal
    // quest, else (normal track finished) the repeat quest; may be the empty view.
    GuideQuestView Visible(GuideQuestTrackState* normalState, GuideQuestTrackState* repeatState) const;
    // The view of one track's current quest (empty when there is none).
    GuideQuestView Normal(GuideQuestTrackState* state) const;
    GuideQuestView Repeat(GuideQuestTrackState* state) const;

    // Moves a track whose current quest is complete to the next quest with fresh counters;
    // false (nothing changed) when the quest is incomplete or missing. The normal track
    // stops at Index = its length (finished); the repeat track wraps to 0 and counts the
    // wrap in Cycle.
    bool AdvanceNormal(GuideQuestTrackState* state) const;
    bool AdvanceRepeat(GuideQuestTrackState* state) const;

    // True when every counter has reached its condition's goal (a quest without
    // conditions is complete); false without a quest or a state. Fits the counters to the
    // quest first.
    static bool IsComplete(const GuideQuestDefinitionPtr& definition, GuideQuestTrackState* state);
    // Feeds the signal to every matching condition of an incomplete quest, counters held
    // at their goals; true when any counter changed.
    static bool Apply(const GuideQuestDefinitionPtr& definition, GuideQuestTrackState* state,
                      const ProgressSignal& signal);
    // A view with a copy of the counters; the empty view without a quest or a state.
    static GuideQuestView View(const GuideQuestDefinitionPtr& definition, GuideQuestTrackState* state);
    // The element at index, or null when the index is out of range.
    static GuideQuestDefinitionPtr At(const std::vector<GuideQuestDefinitionPtr>& list, int index);
    // left + right, held at the largest 64-bit value.
    static std::int64_t SaturatingAdd(std::int64_t left, std::int64_t right);

private:
    std::vector<GuideQuestDefinitionPtr> normal_;
    std::vector<GuideQuestDefinitionPtr> repeat_;
};

}  // namespace halvicorn
