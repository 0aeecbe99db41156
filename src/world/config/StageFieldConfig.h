#pragma once
// How a mode describes one stage to the field. The field clamps these values when it takes them;
// the record itself checks nothing.

#include "world/config/StageDirection.h"
#include "world/config/StageFieldLayout.h"

namespace quorbit {

struct StageFieldConfig {
    StageDirection Direction = StageDirection::Down;
    StageFieldLayout Layout = StageFieldLayout::Column;
    int TargetCount = 0;
    bool HasBoss = false;
    int Stage = 0;
    // The stage whose combat values are used; 0 or less means Stage.
    int CombatStage = 0;
    // Seconds allowed; the stage is timed only above 0.
    float TimeLimit = 0;
    bool UseDiagonalRightLayout = false;
    // The player damages targets it stands in range of.
    bool PlayerContactDamage = false;
    int GridColumns = 0;
    float TargetXSpacing = 0, TargetYSpacing = 0;
    float TargetJitterX = 0, TargetJitterY = 0;
    float TargetRowOffset = 0;
    // Distance from the start to the first target.
    float TargetFirstInset = 0;
    bool UseTargetZones = false;
    int TargetZoneColumns = 0, TargetZoneRows = 0, TargetZoneMonsters = 0;
    float TargetZoneOverlap = 0;
    float TargetIntroSpreadX = 0, TargetIntroSpreadY = 0;
    // Player distance at which a target's intro starts.
    float TargetIntroTriggerDistance = 0;
    float TargetIntroDuration = 0, TargetIntroStagger = 0;
    // The camera follows the player sideways.
    bool FollowPlayerX = false;

    // A stage with every layout value at the tuning's defaults: combat stage = stage, zones on, no
    // contact damage, no sideways follow. Lets the tuning's errors pass.
    static StageFieldConfig Create(StageDirection direction, StageFieldLayout layout, int targetCount, bool hasBoss,
                                   int stage, float timeLimit, bool useDiagonalRightLayout);
};

}  // namespace quorbit
