/*
 * Works out the reference speed of automatic air-shooter movement, either from live game state or
 * from given inputs.
 */
#include "world/config/StageFieldTuning.h"

#include <algorithm>

#include "progression/Engines.h"
#include "progression/TimeX2Boost.h"

namespace quorbit {

float StageFieldTuning::AirShooterAutoMaxSpeed() {
    return AirShooterAutoMaxSpeed(TimeX2Boost::IsIdleCatchUpActive(), Engines::MoveSpeedMultiplier());
}

float StageFieldTuning::AirShooterAutoMaxSpeed(bool idleCatchUpActive, float engineMoveSpeedMultiplier) {
    // A multiplier of 2 gives 4, which the later multiplication brings back to 8. The floor
    // prevents a division by zero. This branch returns without reading the shooter section.
    if (idleCatchUpActive) return TimeX2Boost::CatchUpPlayerMoveSpeed / std::max(engineMoveSpeedMultiplier, 0.01f);
    return Shooter().DefaultAutoMaxSpeed;
}

}  // namespace quorbit
