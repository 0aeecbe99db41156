#pragma once
// Finds the target standing on a formation cell. At most one target per cell: a later registration
// replaces the earlier one. Holds the targets without owning them; the field's target spawning clears it
// before it registers a new formation. Main thread only.

#include "core/data/WeaponType.h"
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

class CombatCellTargetRegistry {
public:
    CombatCellTargetRegistry() = delete;

    // Nothing for a missing target or one without a valid cell.
    static void Register(TargetModel* target);
    static void Clear();
    // Clear; also runs at every statics reset.
    static void ResetRuntime();

    // The target registered at the reference's cell moved by the offsets; true only when there is one and
    // it is not broken (target is set to a broken one all the same). False for a reference without a cell.
    static bool TryTargetAt(const TargetModel* reference, int columnOffset, int rowOffset, TargetModel*& target);
    // Aim of one pellet of a three-pellet spread: pellet 0 the centre's column, 1 the column at -1, any other
    // the column at +1. Aim starts at the centre's aim point (origin without a centre) and follows the
    // captured spread fan; false without a valid centre cell or a captured fan. Target is the registered
    // target of that column, if any, whether or not it is broken.
    static bool TrySpreadAim(const TargetModel* center, engine::Vector3 origin, engine::Vector3 forward,
                             int pelletIndex, TargetModel*& target, engine::Vector3& aim);
    // The captured three-column beam widths at the centre's aim x; false (and zeros) without a valid
    // centre cell or a captured grid.
    static bool TryThreeColumnGeometry(const TargetModel* center, float& halfWidth, float& fullWidth);
    // The captured grid's area-effect radius for the type; false (and 0) without a valid centre cell or grid.
    static bool TryAreaVisualRadius(const TargetModel* center, WeaponType type, float& radius);
};

}  // namespace quorbit
