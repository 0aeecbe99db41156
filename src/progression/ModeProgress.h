#pragma once
// What progression reads of the game modes and the stage field, which are built above it: they install
// their answers as they start. Until then every answer is that of a game with no mode running and no
// formation data.

#include <functional>
#include <optional>
#include <vector>

#include "core/data/ContentType.h"

namespace quorbit {

// The enemy variant of every entry of a stage's formation sequence, wave by wave in play order; 0 is the
// boss, normal targets 1..3.
using StageWaveVariants = std::vector<std::vector<int>>;

// Seconds of the idle stage's flow between kills: a wave's entrance and the pause and exit after a clear.
struct StageFlowTimings {
    float waveIntroDuration = 0;
    float waveDelay = 0;
    float clearPause = 0;
    float clearExitDuration = 0;
};

struct ModeProgressSource {
    // The main scene's content controller exists.
    std::function<bool()> contentControllerExists;
    // The content the controller runs now.
    std::function<ContentType()> currentContent;
    // Leaves any mode for the idle stage.
    std::function<void()> exitToDefault;
    // Challenge clears so far.
    std::function<int()> challengeClearCount;
    // Clears of the content so far.
    std::function<int(ContentType)> contentClears;
    // The weekly boss tower has at least one clear.
    std::function<bool()> weeklyBossHasAnyClear;
    // The target count of the stage's formation sequence; none without data for the stage.
    std::function<std::optional<int>(int stage)> formationTargetCount;
    // The stage's formation sequence has a boss wave; false without data.
    std::function<bool(int stage)> formationHasBoss;
    // The mode entries' daily counts start again when the server day has moved on.
    std::function<void()> refreshDailyEntryCounts;
    // The variants of the stage's formation sequence; none without content for the stage.
    std::function<std::optional<StageWaveVariants>(int stage)> formationWaveVariants;
    // The stage field's flow timings.
    std::function<StageFlowTimings()> stageFlowTimings;
};

class ModeProgress {
public:
    ModeProgress() = delete;

    // Replaces the answers given; an empty function keeps its default.
    static void Install(ModeProgressSource source);

    // false until installed.
    static bool ContentControllerExists();
    // Idle until installed.
    static ContentType CurrentContent();
    // Nothing until installed.
    static void ExitToDefault();
    // 0 until installed.
    static int ChallengeClearCount();
    // 0 until installed.
    static int ContentClears(ContentType content);
    // false until installed.
    static bool WeeklyBossHasAnyClear();
    // none until installed.
    static std::optional<int> FormationTargetCount(int stage);
    // false until installed.
    static bool FormationHasBoss(int stage);
    // Nothing until installed.
    static void RefreshDailyEntryCounts();
    // none until installed.
    static std::optional<StageWaveVariants> FormationWaveVariants(int stage);
    // All zero until installed.
    static StageFlowTimings FlowTimings();
};

}  // namespace quorbit
