#include "modes/ContentRules.h"

#include <stdexcept>

#include "actors/presentation/StageLayoutPreset.h"
#include "actors/presentation/ThemeDatabase.h"
#include "core/data/EnumNames.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "field/StageField.h"
#include "field/formations/StageFormationDatabase.h"
#include "field/formations/StageFormationSequence.h"
#include "progression/Stage.h"

namespace quorbit {
namespace {

StageFieldConfig IdleStageConfig() {
    const int stage = Stage::Current();
    StageFormationDatabase::SequencePtr sequence;
    int targetCount = 0;
    bool hasBoss = false;
    if (StageFormationDatabase::TryBuild(stage, sequence) && sequence) {
        targetCount = sequence->TargetCount();
        hasBoss = sequence->HasBoss();
    } else {
        engine::Log::Warning("[ContentRules] Missing required Stage_Wave rows for stage " + Stage::Label(stage) + ".");
    }
    const StageLayoutPreset* preset = ThemeDatabase::StageLayout();
    const float timeLimit = preset ? preset->TimeLimit() : ContentRules::StageTimeLimit;
    return ContentRules::DefaultPresetConfig(targetCount, hasBoss, stage, timeLimit);
}

}  // namespace

bool ContentRules::IsRewardContent(ContentType content) {
    const int value = static_cast<int>(content);
    return value >= static_cast<int>(ContentType::Boss) && value <= static_cast<int>(ContentType::Invasion);
}

int ContentRules::Clears(ContentType content) {
    std::int32_t clears = 0;
    ProcessPlayerData().ContentClears.TryGetValue(EnumName(content), clears);
    return clears;
}

void ContentRules::ApplyConfig(StageField& field, ContentType content, bool, bool restart) {
    if (IsRewardContent(content))
        throw std::logic_error("[ContentRules] " + EnumName(content) + " has no stage configuration yet.");
    const StageFieldConfig config = IdleStageConfig();
    if (restart)
        field.RestartStage(config);
    else
        field.Configure(config);
}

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

}  // namespace quorbit
