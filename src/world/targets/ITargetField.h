#pragma once
// The target queries that shooters, projectiles and companions run against the field they fight in.
// Results are borrowed: a target lives while its field holds it, so work that outlives the current frame
// keeps a std::weak_ptr (TargetModel::weak_from_this) instead of the pointer.

#include <functional>
#include <span>

#include "core/numbers/BigNumber.h"
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

// Targets compared by identity; absent entries are allowed.
using TargetExclusions = std::span<TargetModel* const>;
// Receives each point a line attack hits (z 0).
using LineHitCallback = std::function<void(engine::Vector3 point)>;

class ITargetField {
public:
    virtual ~ITargetField() = default;

    // The host field's stage generation, changed whenever it is entered or restarted.
    virtual int Generation() const = 0;

    virtual TargetModel* Nearest(engine::Vector3 origin) = 0;
    // Nearest selectable target by hit-shape distance; maxDistance 0 or less (or not finite) is unbounded.
    virtual TargetModel* Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) = 0;
    virtual TargetModel* NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) = 0;
    // Nearest target straight ahead (strictly above origin) whose x lies in the band.
    virtual TargetModel* NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) = 0;
    // First target along the segment; target none and point = from when nothing is hit.
    virtual bool TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width,
                             TargetExclusions excluded, TargetModel*& target, engine::Vector3& point) = 0;
    virtual bool TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width,
                                      TargetExclusions excluded, TargetModel*& target, engine::Vector3& point) = 0;
    virtual TargetModel* RandomTarget() = 0;

    // The damaging queries roll every hit for a critical on its own.
    virtual void Area(engine::Vector3 center, float radius, const BigNumber& amount) = 0;
    virtual void AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) = 0;
    // maxHits 0 or less damages every target crossed, else the nearest maxHits hits along the line.
    virtual void Line(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                      int maxHits = 0, const LineHitCallback& onHit = {}) = 0;
    // Damages the first max(1, maxHits) live hits along the line.
    virtual void Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                        int maxHits) = 0;
    virtual void DamageAll(const BigNumber& amount) = 0;
};

}  // namespace quorbit
