/*
 * Turns a content and the player's stored clears into a field configuration, and prices the reward
 * for clearing it. ApplyConfig is the way in: it takes the level as clears + 1, lets the content
 * choose a builder, and restarts or configures the field with the result. The clear counts live in
 * the player data, while the milky way instead uses a reward session that is begun as its
 * configuration is built and claimed by RewardFor. Missing pattern rows are logged and give a
 * field without targets; a milky-way count mismatch and a missing simulator formation throw.
 */
#include "modes/ContentRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/data/FormulaGameData.h"
#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/save/Save.h"
#include "modes/MilkyWayRewardSession.h"
#include "modes/design/ContentDesign.h"
#include "modes/design/ContentPatternDesign.h"
#include "modes/design/MilkyWayDesign.h"
#include "presentation/StageLayoutPreset.h"
#include "presentation/ThemeDatabase.h"
#include "progression/GameplayEvents.h"
#include "progression/Stage.h"
#include "stage/StageField.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/formations/StageFormationSequence.h"

namespace quorbit {
namespace {

// The stage's formation targets and boss; none when its formations do not build.
struct StageTargets {
    bool Built = false;
    int Count = 0;
    bool HasBoss = false;
};

// A build that reports success but hands back no sequence counts as not built. The caller decides
// what that means: the idle stage logs a warning and goes on with 0 targets, the simulator throws.
StageTargets BuildStageTargets(int stage) {
    StageFormationDatabase::SequencePtr sequence;
    if (!StageFormationDatabase::TryBuild(stage, sequence) || !sequence) return {};
    return {true, sequence->TargetCount(), sequence->HasBoss()};
}

// The idle stage's limit: the stage layout preset's, else StageTimeLimit.
float IdleTimeLimit() {
    const StageLayoutPreset* preset = ThemeDatabase::StageLayout();
    return preset ? preset->TimeLimit() : ContentRules::StageTimeLimit;
}

StageFieldConfig IdleStageConfig() {
    const int stage = Stage::Current();
    const StageTargets targets = BuildStageTargets(stage);
    if (!targets.Built)
        engine::Log::Warning("[ContentRules] Missing required Stage_Wave rows for stage " + Stage::Label(stage) + ".");
    return ContentRules::DefaultPresetConfig(targets.Count, targets.HasBoss, stage, IdleTimeLimit());
}

void LogMissingPattern(ContentType content) {
    engine::Log::Warning("[ContentRules] Missing required Content_Pattern row for " + EnumName(content) + ".");
}

// Up and Column: the start of every reward content's own layout.
StageFieldConfig ColumnConfig(int targetCount, bool hasBoss, int level, float timeLimit, bool useDiagonalRightField) {
    return StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Column, targetCount, hasBoss, level,
                                    timeLimit, useDiagonalRightField);
}

StageFieldConfig MilkyWayConfig(int level, bool useDiagonalRightField) {
    // Building this configuration begins the reward session, so it should not be built just to
    // look at it. The session has already begun when the count check below throws.
    MilkyWayRewardSession::Begin();
    const int total = MilkyWayDesign::TotalTargetCount();
    const int designed = ContentDesign::TargetCount(ContentType::MilkyWay);
    // The target count is stated in two tables and must agree. If the tree adds up to 40 targets
    // and the content row says 42, the configuration is refused.
    if (total != designed)
        throw GameDataError(
            engine::Format("MilkyWay target count mismatch. Content.csv={0}, MilkyWay.csv={1}.", designed, total));
    return ContentRules::LineContentConfig(ContentType::MilkyWay, total, false, level,
                                           ContentRules::TimeLimitFor(ContentType::MilkyWay, level),
                                           useDiagonalRightField);
}

// The milky-way tree and the target counts are read before the time limit: a broken table refuses with
// its first error.
StageFieldConfig ConfigFor(ContentType content, bool useDiagonalRightField) {
    // Every content outside the reward range gets the idle stage, whose level is the current stage
    // rather than a clear count.
    if (!ContentRules::IsRewardContent(content)) return IdleStageConfig();
    const int level = ContentRules::ClearLevel(content);
    switch (content) {
        case ContentType::MilkyWay:
            return MilkyWayConfig(level, useDiagonalRightField);
        case ContentType::Boss:
            return ContentRules::BossChaseConfig(level, ContentRules::TimeLimitFor(content, level),
                                                 useDiagonalRightField);
        case ContentType::Challenge: {
            const int targets = ContentRules::ChallengeTargetsFor(level);
            return ContentRules::PresetRequiredContentConfig(content, level, targets, false,
                                                             ContentRules::TimeLimitFor(content, level),
                                                             useDiagonalRightField);
        }
        // IsRewardContent has already limited the values that arrive here, so a reward content
        // without a case of its own is laid out with the invasion's target count.
        case ContentType::Invasion:
        default: {
            const int targets = ContentRules::InvasionTargetsFor(level);
            return ContentRules::LineContentConfig(content, targets, false, level,
                                                   ContentRules::TimeLimitFor(content, level), useDiagonalRightField);
        }
    }
}

}  // namespace

engine::Event<ContentType, std::int32_t>& ContentRules::ContentCleared() { return GameplayEvents::ContentCleared(); }

// The test is a range over the enum's numeric values with both ends included. It depends on the
// declaration order: a new reward content must be placed between Boss and Invasion to be
// recognised.
bool ContentRules::IsRewardContent(ContentType content) {
    const int value = static_cast<int>(content);
    return value >= static_cast<int>(ContentType::Boss) && value <= static_cast<int>(ContentType::Invasion);
}

int ContentRules::Clears(ContentType content) {
    std::int32_t clears = 0;
    ProcessPlayerData().ContentClears.TryGetValue(EnumName(content), clears);
    return clears;
}

// The level to play next, counted from 1: no clears gives level 1, 4 clears give level 5.
int ContentRules::ClearLevel(ContentType content) { return Clears(content) + 1; }

void ContentRules::RecordClear(ContentType content) {
    if (content == ContentType::MilkyWay) return;
    const int clears = Clears(content) + 1;
    ProcessPlayerData().ContentClears.Set(EnumName(content), clears);
    // The new count is stored and saved before the event goes out, so a listener that reads Clears
    // sees the same number it was handed.
    halvicorn::Save::SaveAll();
    ContentCleared().Raise(content, clears);
}

// The content plays no part; the level is only kept at 1 or above, so 0 becomes 1 and 7 stays 7.
int ContentRules::CombatStageFor(ContentType, int level) { return std::max(1, level); }

float ContentRules::TimeLimitFor(ContentType content, int) { return ContentDesign::TimeLimit(content); }

bool ContentRules::IsTimeOverSuccess(ContentType content) {
    return detail::EqualsIgnoringCase(ContentDesign::SuccessRule(content), "TimeOver");
}

// For the milky way this claims the session's reward and ignores the level, so call it once per
// clear. Use PreviewRewardFor to show an amount without claiming.
int ContentRules::RewardFor(ContentType content, int level) {
    if (content == ContentType::MilkyWay) return MilkyWayRewardSession::ClaimFloored();
    return PreviewRewardFor(content, level);
}

int ContentRules::PreviewRewardFor(ContentType content, int level) {
    // A positive fixed reward wins over the level tables. Otherwise the level's row decides, with
    // negative values and missing challenge rows giving 0. The milky way has no case below, so its
    // preview is 0 unless a fixed reward is set.
    const int fixed = ContentDesign::FixedReward(content);
    if (fixed > 0) return fixed;
    switch (content) {
        case ContentType::Invasion:
            return std::max(0, InvasionData(level).RewardValue);
        case ContentType::Challenge: {
            const ChallengeRow* row = ChallengeData(level);
            return row && row->ClearReward > 0 ? row->ClearReward : 0;
        }
        case ContentType::Boss:
            return std::max(0, BossData(level).Reward);
        default:
            return 0;
    }
}

CurrencyType ContentRules::RewardCurrencyFor(ContentType content) { return ContentDesign::RewardCurrency(content); }

int ContentRules::RewardAdMultiplier(ContentType content) { return ContentDesign::RewardAdMultiplier(content); }

BossRow ContentRules::BossData(int level) { return FormulaGameData::Boss(level); }

InvasionRow ContentRules::InvasionData(int level) { return FormulaGameData::Invasion(level); }

// Finds the challenge row for a level by counting distinct stage keys, since several rows can
// share one key. The keys are gathered from formation-wave rows in table order, and the first row
// bearing the chosen key is returned. Null means no table, a level below 1 or no matching row, so
// callers must check.
const ChallengeRow* ContentRules::ChallengeData(int level) {
    const DataTable<ChallengeRow>* table = GameData::Table<ChallengeRow>();
    if (!table || level <= 0) return nullptr;
    std::vector<const std::string*> keys;
    for (const ChallengeRow& row : table->All()) {
        if (!row.UsesFormationWave()) continue;
        const bool known = std::ranges::any_of(keys, [&](const std::string* key) { return *key == row.StageKey; });
        if (!known) keys.push_back(&row.StageKey);
    }
    // Without formation-wave rows the level itself is the row key, so level 3 looks up "3".
    if (keys.empty()) return table->Get(std::to_string(level));
    // Levels past the last key repeat it. With rows keyed A, A, B the list is A, B: level 1 takes
    // index 0, level 2 index 1, and level 5 is cut to 2 and takes index 1 again. The empty list
    // was handled above, so the index cannot go below 0.
    const std::string& key = *keys[static_cast<std::size_t>(std::min<int>(level, static_cast<int>(keys.size())) - 1)];
    for (const ChallengeRow& row : table->All()) {
        if (detail::EqualsIgnoringCase(row.StageKey, key)) return &row;
    }
    return nullptr;
}

// A level row without a positive count falls back to the content's general target count.
int ContentRules::InvasionTargetsFor(int level) {
    const int designed = InvasionData(level).MonsterValue;
    return designed > 0 ? designed : ContentDesign::TargetCount(ContentType::Invasion);
}

int ContentRules::ChallengeTargetsFor(int level) {
    const ChallengeRow* row = ChallengeData(level);
    return row && row->TotalEnemies() > 0 ? row->TotalEnemies() : ContentDesign::TargetCount(ContentType::Challenge);
}

void ContentRules::ApplyConfig(StageField& field, ContentType content, bool useDiagonalRightField, bool restart) {
    // The configuration is complete before the field is touched, so an exception from a broken
    // table leaves the field as it was.
    const StageFieldConfig config = ConfigFor(content, useDiagonalRightField);
    if (restart)
        field.RestartStage(config);
    else
        field.Configure(config);
}

StageFieldConfig ContentRules::BuildSimulatorStageConfig(int stage) {
    // Stage numbers below 1 are treated as stage 1 before any lookup.
    stage = std::max(1, stage);
    const StageTargets targets = BuildStageTargets(stage);
    if (!targets.Built) {
        if (SimulatorRuntime::FormationMode())
            throw GameDataError("Missing simulator formation '" + SimulatorRuntime::SelectedFormationId() + "'.");
        throw GameDataError("Missing required Stage_Wave rows for simulator stage " + Stage::Label(stage) + ".");
    }
    return DefaultPresetConfig(targets.Count, targets.HasBoss, stage, IdleTimeLimit());
}

// Without a preset the field runs upwards, scattered, with no diagonal layout, and keeps the
// remaining values that Create gave it. With one, direction, layout and spacing come from the
// preset, so a field added to both types has to be copied here as well.
StageFieldConfig ContentRules::DefaultPresetConfig(int targetCount, bool hasBoss, int stage, float timeLimit) {
    const StageLayoutPreset* preset = ThemeDatabase::StageLayout();
    if (!preset)
        return StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, targetCount, hasBoss, stage,
                                        timeLimit, false);
    StageFieldConfig config = StageFieldConfig::Create(preset->Direction(), preset->Layout(), targetCount, hasBoss,
                                                       stage, timeLimit, preset->UseDiagonalRightLayout());
    config.GridColumns = preset->GridColumns();
    config.TargetXSpacing = preset->TargetXSpacing();
    config.TargetYSpacing = preset->TargetYSpacing();
    config.TargetJitterX = preset->TargetJitterX();
    config.TargetJitterY = preset->TargetJitterY();
    config.TargetRowOffset = preset->TargetRowOffset();
    config.TargetFirstInset = preset->TargetFirstInset();
    config.UseTargetZones = preset->UseTargetZones();
    config.TargetZoneColumns = preset->TargetZoneColumns();
    config.TargetZoneRows = preset->TargetZoneRows();
    config.TargetZoneMonsters = preset->TargetZoneMonsters();
    config.TargetZoneOverlap = preset->TargetZoneOverlap();
    config.TargetIntroSpreadX = preset->TargetIntroSpreadX();
    config.TargetIntroSpreadY = preset->TargetIntroSpreadY();
    config.TargetIntroTriggerDistance = preset->TargetIntroTriggerDistance();
    config.TargetIntroDuration = preset->TargetIntroDuration();
    config.TargetIntroStagger = preset->TargetIntroStagger();
    config.FollowPlayerX = preset->FollowPlayerX();
    return config;
}

// Formation waves bring their own target count and boss, so the targetCount, hasBoss and
// useDiagonalRightField passed in are used only on the column paths. A missing pattern or sequence
// is logged and gives 0 targets instead of throwing.
StageFieldConfig ContentRules::PresetRequiredContentConfig(ContentType content, int level, int targetCount,
                                                           bool hasBoss, float timeLimit, bool useDiagonalRightField) {
    if (!ContentPatternDesign::HasPattern(content)) {
        LogMissingPattern(content);
        return ColumnConfig(0, false, level, timeLimit, useDiagonalRightField);
    }
    if (ContentPatternDesign::UsesFormationWaves(content)) {
        StageFormationDatabase::SequencePtr sequence;
        if (StageFormationDatabase::TryBuildContent(content, level, sequence) && sequence) {
            StageFieldConfig config =
                DefaultPresetConfig(sequence->TargetCount(), sequence->HasBoss(), level, timeLimit);
            // DefaultPresetConfig was given the content's level as its stage; the combat stage is
            // then set explicitly through CombatStageFor.
            config.CombatStage = CombatStageFor(content, level);
            return config;
        }
        engine::Log::Warning(engine::Format("[ContentRules] Missing required Challenge rows for level {0}.", level));
        return ColumnConfig(0, false, level, timeLimit, useDiagonalRightField);
    }
    return ColumnConfig(targetCount, hasBoss, level, timeLimit, useDiagonalRightField);
}

StageFieldConfig ContentRules::BossChaseConfig(int level, float timeLimit, bool useDiagonalRightField) {
    if (!ContentPatternDesign::HasPattern(ContentType::Boss)) {
        LogMissingPattern(ContentType::Boss);
        return ColumnConfig(0, false, level, timeLimit, useDiagonalRightField);
    }
    // The boss is the single target, hence a count of 1 with hasBoss set and one grid column. The
    // values below replace what Create put there, so they must come after it.
    StageFieldConfig config = ColumnConfig(1, true, level, timeLimit, useDiagonalRightField);
    config.GridColumns = 1;
    config.TargetJitterX = 0;
    config.TargetJitterY = 0;
    config.TargetRowOffset = 0;
    config.TargetFirstInset = 8.5f;
    config.UseTargetZones = false;
    return config;
}

StageFieldConfig ContentRules::LineContentConfig(ContentType content, int targetCount, bool hasBoss, int level,
                                                 float timeLimit, bool useDiagonalRightField) {
    if (!ContentPatternDesign::HasPattern(content)) {
        LogMissingPattern(content);
        return ColumnConfig(0, false, level, timeLimit, useDiagonalRightField);
    }
    StageFieldConfig config = ColumnConfig(targetCount, hasBoss, level, timeLimit, useDiagonalRightField);
    // The pattern chooses the columns, with 6 passed as the fallback. Jitter, row offset and zones
    // are switched off for the line layout, while the target spacing stays as Create set it.
    config.GridColumns = ContentPatternDesign::Columns(content, 6);
    config.TargetJitterX = 0;
    config.TargetJitterY = 0;
    config.TargetRowOffset = 0;
    config.UseTargetZones = false;
    return config;
}

}  // namespace quorbit
