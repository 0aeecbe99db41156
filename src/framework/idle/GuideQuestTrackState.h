#pragma once
// The saved position of one guide-quest track and the counters of its current quest.
// Owned, saved and restored by the game; mutated in place by GuideQuestSequence.

#include <cstdint>
#include <vector>

namespace halvicorn {

class GuideQuestTrackState {
public:
    int Index = 0;                       // position in the track's list
    int Cycle = 0;                       // times the repeat track has wrapped
    std::vector<std::int64_t> Progress;  // one counter per condition of the current quest

    // Pads with zero counters or trims to max(0, conditionCount) counters; the counters
    // kept hold their values, so a state saved under an older catalogue fits the new one.
    void Prepare(int conditionCount);
    // Prepare, then every counter back to 0.
    void ResetProgress(int conditionCount);
};

}  // namespace halvicorn
