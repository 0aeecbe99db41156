#pragma once
// Least form until the game modes land: the idle stage's configuration and the reward contents' clear
// counts. The reward contents' levels, configurations, time limits and rewards, and recording a clear,
// are still missing. Main thread only.
#include "core/data/ContentType.h"
#include "field/config/StageFieldConfig.h"

namespace quorbit {

class StageField;

class ContentRules {
public:
    // Seconds allowed on the idle stage when no stage layout preset exists.
    static constexpr float StageTimeLimit = 120;

    ContentRules() = delete;

    // Boss, MilkyWay, Challenge and Invasion.
    static bool IsRewardContent(ContentType content);
    // The player document's clear count of the content; 0 when never cleared.
    static int Clears(ContentType content);

    // Configures the field for the content (restart: reconfigures the entered field in place). The idle
    // stage is Stage::Current with its formations' targets and boss; a stage without formation rows is
    // logged and gets no targets. Throws std::logic_error for a reward content, which has no
    // configuration yet, and passes on the field tuning's errors.
    static void ApplyConfig(StageField& field, ContentType content, bool useDiagonalRightField, bool restart);

    // The idle stage's configuration: the stage layout preset's direction, layout and tuning, else Up and
    // Scattered at the tuning's defaults.
    static StageFieldConfig DefaultPresetConfig(int targetCount, bool hasBoss, int stage, float timeLimit);
};

}  // namespace quorbit
