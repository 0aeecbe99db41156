#pragma once
// Each tower day's boss footprint on the 5 × 5 grid and the hit geometry of its cells. A part is an
// occupied cell, numbered in reading order (top row first, left to right); hit results, motion offsets
// and split renderers use that number. Every operation throws std::out_of_range("day") for a day outside
// Monday…Sunday. Main thread only.

#include <span>

#include "engine/math/Vector.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "world/combat/CombatCellMask.h"
#include "world/combat/MaskCell.h"

namespace quorbit {

class WeeklyBossFootprintCatalog {
public:
    WeeklyBossFootprintCatalog() = delete;

    static const CombatCellMask& For(WeeklyBossTowerDay day);
    // 9, 11, 5, 8, 3, 4, 15 for Monday … Sunday.
    static int ExpectedCellCount(WeeklyBossTowerDay day);
    // The mask is 5 × 5 with the expected number of cells.
    static bool IsValid(WeeklyBossTowerDay day);

    // Per part: the defensive coverage × the cell's radius scale, in cell sizes.
    static std::span<const engine::Vector2> HitRadiusScales(WeeklyBossTowerDay day);
    static float DefensiveHitCoverage(WeeklyBossTowerDay day);
    // The cell's ellipse radii in cell sizes, before the coverage.
    static engine::Vector2 RadiusScale(WeeklyBossTowerDay day, MaskCell cell);
    // 0..1 of the way from a cell's centre to the footprint's bounds centre: where ricochets land.
    static float RicochetImpactAnchorInset(WeeklyBossTowerDay day);
    // Radii of the envelope in sizes of the footprint's bounds; zero for none (the days whose sprite does
    // not rotate).
    static engine::Vector2 HitEnvelopeRadiusScale(WeeklyBossTowerDay day);
};

}  // namespace quorbit
