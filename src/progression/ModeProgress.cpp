/*
 * Answers progression's questions about the game modes through one shared set of callbacks.
 * Install merges functions into that set, and each query looks up its own function there, calling
 * it or returning a fixed fallback. Because the merge skips empty functions, several installers
 * can each supply a part, and a later one replaces only what it brings.
 */
#include "progression/ModeProgress.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

ModeProgressSource& Installed() {
    static ModeProgressSource source;
    return source;
}

// Empties every callback, so the fallbacks apply again until the next Install.
void ResetStatics() { Installed() = {}; }
ENGINE_REGISTER_STATICS(Game, ResetStatics);

// A template because the callbacks differ in signature. An empty source function is skipped, so it
// cannot erase one installed earlier.
template <typename Function>
void Take(Function& into, Function& from) {
    if (from) into = std::move(from);
}

}  // namespace

void ModeProgress::Install(ModeProgressSource source) {
    ModeProgressSource& installed = Installed();
    // Each field needs its own line here; a function added to ModeProgressSource without one would
    // be dropped silently.
    Take(installed.contentControllerExists, source.contentControllerExists);
    Take(installed.currentContent, source.currentContent);
    Take(installed.exitToDefault, source.exitToDefault);
    Take(installed.challengeClearCount, source.challengeClearCount);
    Take(installed.contentClears, source.contentClears);
    Take(installed.weeklyBossHasAnyClear, source.weeklyBossHasAnyClear);
    Take(installed.formationTargetCount, source.formationTargetCount);
    Take(installed.formationHasBoss, source.formationHasBoss);
    Take(installed.refreshDailyEntryCounts, source.refreshDailyEntryCounts);
    Take(installed.formationWaveVariants, source.formationWaveVariants);
    Take(installed.stageFlowTimings, source.stageFlowTimings);
}

bool ModeProgress::ContentControllerExists() {
    const auto& answer = Installed().contentControllerExists;
    // Calling an empty std::function throws, so each query tests it first.
    return answer && answer();
}

ContentType ModeProgress::CurrentContent() {
    const auto& answer = Installed().currentContent;
    return answer ? answer() : ContentType::Idle;
}

void ModeProgress::ExitToDefault() {
    if (const auto& exit = Installed().exitToDefault) exit();
}

int ModeProgress::ChallengeClearCount() {
    const auto& answer = Installed().challengeClearCount;
    return answer ? answer() : 0;
}

int ModeProgress::ContentClears(ContentType content) {
    const auto& answer = Installed().contentClears;
    return answer ? answer(content) : 0;
}

bool ModeProgress::WeeklyBossHasAnyClear() {
    const auto& answer = Installed().weeklyBossHasAnyClear;
    return answer && answer();
}

std::optional<int> ModeProgress::FormationTargetCount(int stage) {
    const auto& answer = Installed().formationTargetCount;
    // An installed function may return none as well, so none does not tell the caller whether
    // anything was installed.
    return answer ? answer(stage) : std::nullopt;
}

bool ModeProgress::FormationHasBoss(int stage) {
    const auto& answer = Installed().formationHasBoss;
    return answer && answer(stage);
}

void ModeProgress::RefreshDailyEntryCounts() {
    if (const auto& refresh = Installed().refreshDailyEntryCounts) refresh();
}

std::optional<StageWaveVariants> ModeProgress::FormationWaveVariants(int stage) {
    const auto& answer = Installed().formationWaveVariants;
    return answer ? answer(stage) : std::nullopt;
}

StageFlowTimings ModeProgress::FlowTimings() {
    const auto& answer = Installed().stageFlowTimings;
    return answer ? answer() : StageFlowTimings{};
}

}  // namespace quorbit
