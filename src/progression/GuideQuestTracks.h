#pragma once
// The guide quests' two tracks as saved in the player document: the index of the current normal quest
// (the track's length once finished), the index and completed passes of the repeat track, and the
// progress of each track's current quest ("N:<i>" and "R:<i>" in GuideQuestProgress). A value read is
// never below 0; progress is stored capped at the largest 32-bit value. Main thread only.

#include "framework/idle/GuideQuestDefinition.h"
#include "framework/idle/GuideQuestTrackState.h"
#include "progression/GuideQuestCatalog.h"

namespace quorbit {

class GuideQuestTracks {
public:
    // The saved tracks.
    explicit GuideQuestTracks(const GuideQuestCatalog& catalog);

    // Reads the saved tracks again, into the storage these tracks already hold.
    void Read();

    // Brings a save of an earlier layout (GuideQuestInitialized 0 or 1, a negative value as 0) to the
    // current one (2) and saves: 0 starts the normal track at its head for the tutorial cohort, else at the
    // first quest whose id does not start with "T", with fresh repeat track, progress and daily counters;
    // 1 moves a normal index of 35 or more on by one, past the quest inserted there. Nothing at 2 or above.
    static void MigrateLayout(const GuideQuestCatalog& catalog);

    halvicorn::GuideQuestTrackState& Normal() { return normal_; }
    halvicorn::GuideQuestTrackState& Repeat() { return repeat_; }
    // Null when the track is finished (normal) or the index lies outside the track.
    halvicorn::GuideQuestDefinitionPtr CurrentNormal() const;
    halvicorn::GuideQuestDefinitionPtr CurrentRepeat() const;
    bool NormalFinished() const { return !CurrentNormal(); }
    int RepeatLength() const { return static_cast<int>(catalog_.Repeat.size()); }

    // The next normal quest (at most the track's end), with zeroed progress.
    void MoveNormal();
    // The next repeat quest, wrapping to the first with one more pass, with zeroed progress.
    void MoveRepeat();

    // Writes both tracks and removes progress keys beyond the current quests' conditions.
    void Store() const;

private:
    const GuideQuestCatalog& catalog_;
    halvicorn::GuideQuestTrackState normal_;
    halvicorn::GuideQuestTrackState repeat_;
};

}  // namespace quorbit
