/*
 * Keeps one global factor that Configure derives from two camera sizes and Apply multiplies into
 * lengths.
 */
#include "world/combat/CombatViewportScale.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

float& Scale() {
    static float scale = 1;
    return scale;
}

ENGINE_REGISTER_STATICS(Game, &CombatViewportScale::Reset);

}  // namespace

float CombatViewportScale::WorldScale() { return Scale(); }

void CombatViewportScale::Configure(float referenceOrthographicSize, float currentOrthographicSize) {
    if (!(referenceOrthographicSize > 0) || !(currentOrthographicSize > 0)) {
        Reset();
        return;
    }
    // Sizes 5 and 10 give 0.5; 10 and 5 would give 2 but are held at 1, so zooming in enlarges
    // nothing.
    Scale() = std::clamp(referenceOrthographicSize / currentOrthographicSize, 0.1f, 1.0f);
}

void CombatViewportScale::Reset() { Scale() = 1; }

}  // namespace quorbit
