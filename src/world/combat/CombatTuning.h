#pragma once
// The size rules of combat: design ranges (1 to 9) to world distance, hit radii, line widths, area radii,
// pierce lengths, ricochet ranges and the in-range tests of the auto-targeting and the companions. Lengths
// in world units; the cell-based radii follow the stage field tuning. Main thread only.

#include <span>

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

class TargetModel;

class CombatTuning {
public:
    CombatTuning() = delete;

    static constexpr float MinAttackRange = 0.1f;  // floor of ranges, widths and radii
    static constexpr float TargetLaneStep = 1.2f;  // one formation step
    static constexpr float TargetHitRadiusScale = 0.5f;
    static constexpr float MonsterVisualDiameter = 0.8f;
    static constexpr float DesignRangeMin = 1;
    static constexpr float DesignRangeMax = 9;
    static constexpr float CloseRangeTargetSteps = 4.5f;  // design range 1
    static constexpr float FullRangeTargetSteps = 10;     // design range 9
    static constexpr float RicochetChainRangeScale = 0.45f;
    static constexpr float RicochetChainMinSteps = 1.4f;
    static constexpr float RicochetChainMaxSteps = 2.4f;
    static constexpr float FormationCellEffectPadding = 0.05f;
    // Read by the companions' placement and ranges and the weapon views.
    static constexpr float TargetVisualDiameter = 0.9f;
    static constexpr float AreaQueryPadding = 0.9f;
    static constexpr float ContentCombatRangeCells = 3;
    static constexpr float StandRangePadding = 1;
    static constexpr float CompanionFormationAnchorRange = 2.5f;
    static constexpr float CompanionChaseAnchorRange = 4.5f;
    static constexpr float CompanionSideSpread = 1.85f;
    static constexpr float CompanionRowSpacing = 0.3f;
    static constexpr float LaserBeamVisualCoverageScale = 1.2f;

    // From 4.5 to 10 steps of 1.2: design range 1 (and below) 5.4, 5 gives 8.7, 9 and above 12.
    static float DesignRangeToWorld(float designRange);
    static float AttackRange(const WeaponInstance& weapon) { return DesignRangeToWorld(weapon.Range()); }
    // The first equipped weapon's attack range (at least 0.1); fallback for none.
    static float StandRange(std::span<const WeaponInstance> equipped, float fallback);
    static float StandRange(const WeaponInstance& weapon, bool hasWeapon, float fallback);

    // Half the larger side, at least 0.05.
    static float TargetHitRadius(engine::Vector2 visualSize);
    static constexpr float MonsterHitRadius() { return MonsterVisualDiameter * TargetHitRadiusScale; }
    static float SearchRange(float range);

    // The 3D distance to the target's aim point is at most max(range, 0.1) + its combat hit radius (≥ 0);
    // false without a target.
    static bool InAttackRange(engine::Vector3 origin, const TargetModel* target, float range);
    static bool InAttackRange(engine::Vector3 origin, engine::Vector3 targetPosition, float range, float targetRadius);
    static bool WithinSearchRange(engine::Vector3 origin, const TargetModel* target, float range);
    // Within rangeCells cells of the captured formation grid on both axes, grown by the target's contact
    // radius; without a grid, InAttackRange at rangeCells formation steps. False without a target.
    static bool InCellRange(engine::Vector3 origin, const TargetModel* target, float rangeCells);
    // InCellRange of a world range counted in formation steps.
    static bool InCellAttackRange(engine::Vector3 origin, const TargetModel* target, float worldRange);

    // Half width of a shot's damage line.
    static float LineWidth(WeaponType type);
    static float LineWidth(const WeaponInstance& weapon) { return LineWidth(weapon.Type); }

    // Explode, Missile and Laser only: the row's explode radius (at least 0.1) when it has one, else 0 for
    // Laser and the block of the expected hits for the others.
    static float AreaRadius(const WeaponInstance& weapon);
    // The radius over a compact block of that many formation cells, at least the adjacent-cell radius.
    static float AreaRadiusForExpectedHits(int expectedHits);
    // How far a pierce shot reaches past its target, scaled with the viewport.
    static float PierceOverpenetrationLength(int expectedHits);
    static float PierceLength(float range, float targetDistance, int expectedHits);
    // The hop distance between ricochet targets, scaled with the viewport.
    static float RicochetChainRange(float attackRange);

    static float LaserCellHorizontalStep();
    static float LaserThreeCellHalfWidth();
    static float LaserThreeCellVisualWidth() { return 2 * LaserThreeCellHalfWidth(); }
    // The diagonal of one cell less a monster's hit radius, plus the padding.
    static float AdjacentFormationCellEffectRadius();
    static float RicochetAdjacentCellRadius();

    // How far the target lies beside the shooter's line, less the line and its radius (≥ 0); the largest
    // float without a target.
    static float AirShooterTargetLateralDistance(engine::Vector3 origin, const TargetModel* target);
    // How far the target lies ahead (0 behind); the largest float without a target.
    static float AirShooterTargetForwardDistance(engine::Vector3 origin, const TargetModel* target);
};

}  // namespace quorbit
