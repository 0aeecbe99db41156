#pragma once
// How the field describes a stage to its procedural target layout. StageTargetLayout::Configure clamps
// the values; the record itself checks nothing. Lengths are world units.

#include "world/config/StageDirection.h"
#include "world/config/StageFieldLayout.h"

namespace quorbit {

struct StageTargetLayoutConfig {
    StageDirection Direction = StageDirection::Down;
    StageFieldLayout Layout = StageFieldLayout::Column;
    // All targets of the stage, the boss included.
    int TargetCount = 0;
    bool HasBoss = false;
    // The field's combat stage number (at least 1): every hash mixes it in.
    int Stage = 0;
    // The path runs along the tuning's diagonal direction across the floor.
    bool UseDiagonalRightLayout = false;
    // Targets per line of the vertical grid; the cap of a loose row.
    int GridColumns = 0;
    // Distance between successive lines along the path; wanted distance between neighbours across it.
    float TargetXSpacing = 0, TargetYSpacing = 0;
    // Amplitudes of the across (X) and along (Y) jitter.
    float TargetJitterX = 0, TargetJitterY = 0;
    // Across shift of whole lines: odd lines one way, even lines the other.
    float TargetRowOffset = 0;
    float TargetMinSeparation = 0;
    // Along distance from the start to the first line.
    float TargetFirstInset = 0;
    // Lines of 3, 4, 3, 3, 4, 3, ... targets instead of full grid lines.
    bool UseLooseRows = false;
    // The stream of target rows.
    bool UseTargetZones = false;
    // The field's zone grid and targets per zone, stored unchanged: no position depends on them.
    int TargetZoneColumns = 0, TargetZoneRows = 0, TargetZoneMonsters = 0;
    // 0..1: shrinks the target-size part of the separation.
    float TargetZoneOverlap = 0;
};

}  // namespace quorbit
