#pragma once
// Moves one battle's boss inside its movement area with the tower day's pattern: bouncing off the area's
// sides (Reflect), a figure-eight loop at a steady speed (FigureEight), or the split day's loose parts
// sliding back and forth along their own rows, one cell of phase apart (SplitHorizontal). The boss's
// centre stays where every occupied cell, with half a cell of margin, lies inside the area. The clock
// advances only through Tick. Main thread only.

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "modes/weeklyboss/WeeklyBossMotionFrame.h"
#include "modes/weeklyboss/WeeklyBossRules.h"
#include "world/combat/CombatCellMask.h"

namespace quorbit {

class WeeklyBossMotionController {
public:
    static constexpr int FigureEightLengthSamples = 64;

    // movementArea in world units, cellSize in world units per cell, cellsPerSecond the speed. Throws
    // std::out_of_range naming the argument for an area without width or height, a cell size component
    // ≤ 0, a speed ≤ 0 or a reflect direction of about zero length; the day's footprint errors as
    // WeeklyBossFootprintCatalog does.
    WeeklyBossMotionController(WeeklyBossTowerDay day, engine::Vector2 startCenter, engine::Rect movementArea,
                               engine::Vector2 cellSize, float cellsPerSecond, engine::Vector2 reflectInitialDirection);
    WeeklyBossMotionController(const WeeklyBossMotionController&) = delete;
    WeeklyBossMotionController& operator=(const WeeklyBossMotionController&) = delete;

    // Advances by deltaTime seconds and stores the new frame in Current; deltaTime ≤ 0 returns Current.
    const WeeklyBossMotionFrame& Tick(float deltaTime);

    WeeklyBossTowerDay Day() const { return day_; }
    WeeklyBossMovementPattern Pattern() const { return pattern_; }
    // Before the first tick: the start centre clamped into the centre bounds, no part offsets.
    const WeeklyBossMotionFrame& Current() const { return current_; }
    // The positions the centre may take.
    const engine::Rect& CenterBounds() const { return centerBounds_; }
    // One loop of the figure eight, in cells, at least 0.001.
    float FigureEightLengthCells() const { return figureEightLengthCells_; }
    // Per part, its place in the split lane's follow order: the bottom row first.
    std::span<const int> SplitFollowRanks() const { return splitFollowRanks_; }

private:
    void TickReflect(float deltaTime);
    void TickFigureEight();
    void TickSplitHorizontal();

    WeeklyBossTowerDay day_;
    WeeklyBossMovementPattern pattern_;
    const CombatCellMask& mask_;
    engine::Rect movementArea_;
    engine::Vector2 cellSize_;
    float cellsPerSecond_;
    std::vector<engine::Vector2> partOffsets_;
    std::vector<engine::Vector2> partWorldCenters_;
    std::vector<int> splitFollowRanks_;
    engine::Rect centerBounds_;
    float figureEightLengthCells_;
    engine::Vector2 reflectPosition_;
    engine::Vector2 reflectDirection_;
    float elapsed_ = 0;
    WeeklyBossMotionFrame current_;
};

}  // namespace quorbit
