#pragma once
// Turns a content and its level into a stage field's configuration and answers what the game asks of a
// content: its clears and level, time limit, time-over rule and reward. Owns the reward contents' clear
// counts in the player document (keyed by the content's name). A reward content's level is its clears + 1;
// MilkyWay never records a clear and is always level 1. Design errors throw GameDataError and reach the
// caller. Main thread only.
#include <cstdint>

#include "core/currency/CurrencyType.h"
#include "core/data/ContentType.h"
#include "core/data/rows/BossRow.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/InvasionRow.h"
#include "engine/core/Event.h"
#include "world/config/StageFieldConfig.h"

namespace quorbit {

class StageField;

class ContentRules {
public:
    // Seconds allowed on the idle stage when no stage layout preset exists.
    static constexpr float StageTimeLimit = 120;

    ContentRules() = delete;

    // (content, clears) after a clear was recorded; GameplayEvents::ContentCleared.
    static engine::Event<ContentType, std::int32_t>& ContentCleared();

    // Boss, MilkyWay, Challenge and Invasion.
    static bool IsRewardContent(ContentType content);
    // The player document's clear count of the content; 0 when never cleared.
    static int Clears(ContentType content);
    // Clears + 1.
    static int ClearLevel(ContentType content);
    // Counts one more clear, saves and raises ContentCleared; nothing for MilkyWay.
    static void RecordClear(ContentType content);

    // max(1, level).
    static int CombatStageFor(ContentType content, int level);
    // Seconds: the content's design time limit, whatever the level.
    static float TimeLimitFor(ContentType content, int level);
    // Running out of time wins the content (its success rule is "TimeOver").
    static bool IsTimeOverSuccess(ContentType content);

    // MilkyWay: the run's floored diamonds, emptying them; others PreviewRewardFor.
    static int RewardFor(ContentType content, int level);
    // The content's fixed reward when positive, else the level's design reward (Invasion, Challenge, Boss);
    // 0 without one.
    static int PreviewRewardFor(ContentType content, int level);
    static CurrencyType RewardCurrencyFor(ContentType content);
    static int RewardAdMultiplier(ContentType content);

    // The level's computed design rows.
    static BossRow BossData(int level);
    static InvasionRow InvasionData(int level);
    // The level's Challenge row: by formation stage key in table order (levels past the last key repeat
    // it), by id when the table has no keys; null without a table, for a level below 1 or without a match.
    static const ChallengeRow* ChallengeData(int level);
    // The level's design count when positive, else the content row's target count.
    static int InvasionTargetsFor(int level);
    static int ChallengeTargetsFor(int level);

    // Configures the field for the content (restart: reconfigures the entered field in place). A reward
    // content plays its level; the idle stage is Stage::Current with its formations' targets and boss, and
    // ignores useDiagonalRightField. Missing pattern or formation rows are logged and give no targets.
    // MilkyWay starts a new reward run and throws when its tree and its content row disagree on the count.
    static void ApplyConfig(StageField& field, ContentType content, bool useDiagonalRightField, bool restart);
    // The balance simulator's field of the stage (at least 1); throws when its formations do not build.
    static StageFieldConfig BuildSimulatorStageConfig(int stage);

    // The idle stage's configuration: the stage layout preset's direction, layout and tuning, else Up and
    // Scattered at the tuning's defaults.
    static StageFieldConfig DefaultPresetConfig(int targetCount, bool hasBoss, int stage, float timeLimit);
    // A content whose pattern must exist (Challenge): its formation waves for the level, else Up and Column.
    static StageFieldConfig PresetRequiredContentConfig(ContentType content, int level, int targetCount, bool hasBoss,
                                                        float timeLimit, bool useDiagonalRightField);
    // One boss in a single column, chasing the player.
    static StageFieldConfig BossChaseConfig(int level, float timeLimit, bool useDiagonalRightField);
    // A stream of target lines (MilkyWay, Invasion) as wide as the pattern's columns.
    static StageFieldConfig LineContentConfig(ContentType content, int targetCount, bool hasBoss, int level,
                                              float timeLimit, bool useDiagonalRightField);
};

}  // namespace quorbit
