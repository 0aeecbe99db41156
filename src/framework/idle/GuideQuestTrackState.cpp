/*
 * Fits a track's counter list to a quest, either keeping the surviving counts or clearing them.
 */
#include "framework/idle/GuideQuestTrackState.h"

#include <algorithm>

namespace halvicorn {

void GuideQuestTrackState::Prepare(int conditionCount) {
    // A negative count cast directly would become an enormous size.
    Progress.resize(static_cast<std::size_t>(std::max(0, conditionCount)), 0);
}

void GuideQuestTrackState::ResetProgress(int conditionCount) {
    Prepare(conditionCount);
    std::fill(Progress.begin(), Progress.end(), 0);
}

}  // namespace halvicorn
