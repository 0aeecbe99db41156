/*
 * Asks the boost for the gameplay speed on every call, caching nothing.
 */
#include "field/DefaultStageFieldServices.h"

#include "progression/TimeX2Boost.h"

namespace quorbit {

float DefaultStageFieldServices::GameplaySpeedMultiplier() const { return TimeX2Boost::GameplaySpeedMultiplier(); }

}  // namespace quorbit
