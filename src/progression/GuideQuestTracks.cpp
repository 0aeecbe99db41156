/*
 * Holds both tracks in memory between a read from the player document and a write back to it. The
 * constructor and Read load them, MoveNormal and MoveRepeat change only the loaded copy, and Store
 * writes it out. MigrateLayout works on the document directly, so it has to run before the tracks
 * are loaded, or a later Store would put the old indexes back.
 */
#include "progression/GuideQuestTracks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/save/ProcessPlayerData.h"
#include "framework/idle/GuideQuestSequence.h"
#include "framework/save/Save.h"
#include "progression/TutorialProgress.h"

namespace quorbit {
namespace {

using halvicorn::GuideQuestDefinitionPtr;
using halvicorn::GuideQuestSequence;
using halvicorn::GuideQuestTrackState;

constexpr std::int32_t CurrentLayout = 2;
// The earlier layout lacked the normal quest that now sits at this index.
constexpr std::int32_t InsertedQuestIndex = 35;

std::string ProgressKey(char track, std::size_t index) { return std::string(1, track) + ":" + std::to_string(index); }

// Reading stops at the first missing key, so entries must be numbered without gaps: with N:0, N:1
// and N:3 saved, only two values are read.
void ReadProgress(char track, GuideQuestTrackState& state) {
    const PlayerData::IntMap& saved = ProcessPlayerData().GuideQuestProgress;
    std::int32_t value = 0;
    state.Progress.clear();
    for (std::size_t i = 0; saved.TryGetValue(ProgressKey(track, i), value); ++i)
        state.Progress.push_back(std::max(0, value));
}

// Writes the entries, then removes leftover keys of a longer list until one is missing. Going from
// three conditions to one writes N:0 and removes N:1 and N:2, which ReadProgress would otherwise
// load as progress of the new quest. The clamp keeps the cast to 32 bits from changing a large
// value.
void WriteProgress(char track, const GuideQuestTrackState& state) {
    PlayerData::IntMap& saved = ProcessPlayerData().GuideQuestProgress;
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    std::size_t i = 0;
    for (; i < state.Progress.size(); ++i)
        saved.Set(ProgressKey(track, i),
                  static_cast<std::int32_t>(std::clamp<std::int64_t>(state.Progress[i], 0, Largest)));
    while (saved.Remove(ProgressKey(track, i))) ++i;
}

int ConditionCount(const GuideQuestDefinitionPtr& definition) {
    return definition ? static_cast<int>(definition->Conditions().size()) : 0;
}

// An empty id counts as outside the tutorial, and testing it first keeps front() off an empty
// string. If every id is a tutorial one, the result is the track's length, which means finished.
int FirstNonTutorialIndex(const GuideQuestCatalog& catalog) {
    const auto found = std::ranges::find_if(catalog.Normal, [](const GuideQuestDefinitionPtr& quest) {
        const std::string& id = quest->Id();
        return id.empty() || (id.front() != 'T' && id.front() != 't');
    });
    return static_cast<int>(found - catalog.Normal.begin());
}

}  // namespace

// The catalog is kept by reference and must outlive this object.
GuideQuestTracks::GuideQuestTracks(const GuideQuestCatalog& catalog) : catalog_(catalog) { Read(); }

void GuideQuestTracks::Read() {
    const PlayerData& data = ProcessPlayerData();
    normal_.Index = std::max(0, data.GuideQuestNormalIndex.Value());
    repeat_.Index = std::max(0, data.GuideQuestRepeatIndex.Value());
    repeat_.Cycle = std::max(0, data.GuideQuestRepeatCycle.Value());
    ReadProgress('N', normal_);
    ReadProgress('R', repeat_);
}

void GuideQuestTracks::MigrateLayout(const GuideQuestCatalog& catalog) {
    PlayerData& data = ProcessPlayerData();
    const std::int32_t layout = std::max(0, data.GuideQuestInitialized.Value());
    if (layout >= CurrentLayout) return;
    if (layout == 0) {
        data.GuideQuestNormalIndex.SetValue(TutorialProgress::UsesTutorialFlows() ? 0 : FirstNonTutorialIndex(catalog));
        data.GuideQuestRepeatIndex.SetValue(0);
        data.GuideQuestRepeatCycle.SetValue(0);
        data.GuideQuestProgress.Clear();
        // The daily counters start empty here, so they are marked as set up and no claims are
        // derived for them later.
        data.GuideQuestDailyClaimTrackingInitialized.SetValue(1);
        data.GuideQuestRepeatDailyClaims.Clear();
        data.GuideQuestRepeatCarryoverCredits.Clear();
    } else if (data.GuideQuestNormalIndex.Value() >= InsertedQuestIndex) {
        // An index of 34 stays and 35 becomes 36, so the player keeps the same quest; its saved
        // progress therefore remains valid.
        data.GuideQuestNormalIndex.SetValue(data.GuideQuestNormalIndex.Value() + 1);
    }
    // Recording the layout makes later calls return early; otherwise the index would be shifted
    // again each time.
    data.GuideQuestInitialized.SetValue(CurrentLayout);
    halvicorn::Save::SaveAll();
}

GuideQuestDefinitionPtr GuideQuestTracks::CurrentNormal() const {
    return GuideQuestSequence::At(catalog_.Normal, normal_.Index);
}

GuideQuestDefinitionPtr GuideQuestTracks::CurrentRepeat() const {
    return GuideQuestSequence::At(catalog_.Repeat, repeat_.Index);
}

// In a track of 40 quests index 39 moves to 40 and then stays there. No quest is current at that
// point, so the progress list becomes empty.
void GuideQuestTracks::MoveNormal() {
    normal_.Index = std::min(static_cast<int>(catalog_.Normal.size()), normal_.Index + 1);
    normal_.ResetProgress(ConditionCount(CurrentNormal()));
}

void GuideQuestTracks::MoveRepeat() {
    if (++repeat_.Index >= static_cast<int>(catalog_.Repeat.size())) {
        repeat_.Index = 0;
        // The pass count stops at the largest int, since going past it would be signed overflow.
        if (repeat_.Cycle < std::numeric_limits<int>::max()) ++repeat_.Cycle;
    }
    repeat_.ResetProgress(ConditionCount(CurrentRepeat()));
}

// Only updates the player document in memory; unlike MigrateLayout it does not call SaveAll, which
// is left to the caller.
void GuideQuestTracks::Store() const {
    PlayerData& data = ProcessPlayerData();
    data.GuideQuestNormalIndex.SetValue(normal_.Index);
    data.GuideQuestRepeatIndex.SetValue(repeat_.Index);
    data.GuideQuestRepeatCycle.SetValue(repeat_.Cycle);
    WriteProgress('N', normal_);
    WriteProgress('R', repeat_);
}

}  // namespace quorbit
