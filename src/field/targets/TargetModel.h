#pragma once
// One target as combat geometry reads it. Least form until the targets land: plain settable state.

#include <memory>

#include "engine/math/Vector.h"
#include "field/combat/CombatCellAddress.h"

namespace quorbit {

// Made with std::make_shared and held by the field that registers it; work that outlives a frame keeps
// weak_from_this() and finds the target gone once its field lets it go.
class TargetModel : public std::enable_shared_from_this<TargetModel> {
public:
    // World point at which weapons aim.
    engine::Vector3 AimPosition() const { return aimPosition_; }
    void SetAimPosition(engine::Vector3 position) { aimPosition_ = position; }
    // True when the hit points are zero.
    bool IsBroken() const { return broken_; }
    void SetBroken(bool broken) { broken_ = broken; }
    // Group 0 when the target stands on no formation cell.
    const CombatCellAddress& CombatCell() const { return combatCell_; }
    void SetCombatCell(const CombatCellAddress& cell) { combatCell_ = cell; }
    // Contact radius in world units.
    float CombatHitRadius() const { return combatHitRadius_; }
    void SetCombatHitRadius(float radius) { combatHitRadius_ = radius; }

private:
    engine::Vector3 aimPosition_;
    bool broken_ = false;
    CombatCellAddress combatCell_;
    float combatHitRadius_ = 0;
};

}  // namespace quorbit
