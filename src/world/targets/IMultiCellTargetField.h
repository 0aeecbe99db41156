#pragma once
// A target field whose one live target covers many formation cells (the weekly boss). Shooters damage
// such a target cell by cell instead of as one body.

#include <span>

#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

class IMultiCellTargetField {
public:
    virtual ~IMultiCellTargetField() = default;

    // The target's point nearest to origin (z 0); false, point zero, unless it is the field's live target.
    virtual bool TryResolveAimPoint(const TargetModel* target, engine::Vector3 origin, engine::Vector3& point) = 0;
    // Up to min(maxHits, points.size()) cell points of the live target, nearest first from origin; the
    // count filled, 0 for another target.
    virtual int BuildRicochetCellChain(const TargetModel* target, engine::Vector3 origin,
                                       std::span<engine::Vector3> points, int maxHits) = 0;
    // Damages up to maxHits cells within rangeCells of the impact point: the first by damage × primary,
    // the others by damage × splash.
    virtual void DamageCells(const TargetModel* target, engine::Vector3 impactPoint, const BigNumber& damage,
                             WeaponType weaponType, int rangeCells, int maxHits, float primaryMultiplier,
                             float splashMultiplier) = 0;
    // Damages each cell the segment crosses within radius (at most maxHits cells when above 0); a null
    // target means the field's own.
    virtual void DamageSegment(const TargetModel* target, engine::Vector3 from, engine::Vector3 to, float radius,
                               const BigNumber& damage, WeaponType weaponType, int maxHits) = 0;
};

}  // namespace quorbit
