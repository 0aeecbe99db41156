/*
 * Caps the automatic speed; during catch-up the cap shrinks as the multiplier grows, so 2 gives 4.
 */
#include "field/config/StageFieldTuning.h"

#include <algorithm>

namespace quorbit {

float StageFieldTuning::AirShooterAutoMaxSpeed(bool idleCatchUpActive, float engineMoveSpeedMultiplier) {
    if (idleCatchUpActive) return 8.0f / std::max(engineMoveSpeedMultiplier, 0.01f);
    return Shooter().DefaultAutoMaxSpeed;
}

}  // namespace quorbit
