/*
 * Builds a stage's description from the few values a mode chooses and the layout defaults of the
 * configuration asset.
 */
#include "world/config/StageFieldConfig.h"

#include "world/config/StageFieldTuning.h"

namespace quorbit {

// Designated initializers must follow the order in which the struct declares its fields, so a new
// field goes to the matching place here. Stage fills both Stage and CombatStage; a caller that
// wants other combat values changes CombatStage on the returned record.
StageFieldConfig StageFieldConfig::Create(StageDirection direction, StageFieldLayout layout, int targetCount,
                                          bool hasBoss, int stage, float timeLimit, bool useDiagonalRightLayout) {
    // Fetched once for all the defaults below, and the only step that can raise the tuning's
    // errors. The numbers are copied, so a record keeps its values after the cache is reset.
    // TargetFirstInset takes the vertical inset for each direction and layout, even with
    // useDiagonalRightLayout set.
    const StageLayoutRuntimeSettings& defaults = StageFieldTuning::Layout();
    return {
        .Direction = direction,
        .Layout = layout,
        .TargetCount = targetCount,
        .HasBoss = hasBoss,
        .Stage = stage,
        .CombatStage = stage,
        .TimeLimit = timeLimit,
        .UseDiagonalRightLayout = useDiagonalRightLayout,
        .PlayerContactDamage = false,
        .GridColumns = defaults.DefaultGridColumns,
        .TargetXSpacing = defaults.DefaultTargetGridXSpacing,
        .TargetYSpacing = defaults.DefaultTargetGridYSpacing,
        .TargetJitterX = defaults.DefaultTargetJitterX,
        .TargetJitterY = defaults.DefaultTargetJitterY,
        .TargetRowOffset = defaults.DefaultTargetRowOffset,
        .TargetFirstInset = defaults.VerticalFirstTargetInset,
        .UseTargetZones = true,
        .TargetZoneColumns = defaults.DefaultTargetZoneColumns,
        .TargetZoneRows = defaults.DefaultTargetZoneRows,
        .TargetZoneMonsters = defaults.DefaultTargetZoneMonsters,
        .TargetZoneOverlap = defaults.DefaultTargetZoneOverlap,
        .TargetIntroSpreadX = defaults.DefaultTargetIntroSpreadX,
        .TargetIntroSpreadY = defaults.DefaultTargetIntroSpreadY,
        .TargetIntroTriggerDistance = defaults.DefaultTargetIntroTriggerDistance,
        .TargetIntroDuration = defaults.DefaultTargetIntroDuration,
        .TargetIntroStagger = defaults.DefaultTargetIntroStagger,
        .FollowPlayerX = false,
    };
}

}  // namespace quorbit
