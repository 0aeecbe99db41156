#include "presentation/GameplayVfxTime.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "progression/TimeX2Boost.h"

namespace quorbit {

// The boost's "active in the idle stage" is the content check: the content controller lives in the
// composition root, out of this layer's reach.
float GameplayVfxTime::Multiplier() {
    return TimeX2Boost::IsIdleCatchUpActive() ? std::max(0.01f, TimeX2Boost::GameplaySpeedMultiplier()) : 1.0f;
}

float GameplayVfxTime::DeltaTime() { return engine::Time::DeltaTime() * Multiplier(); }

}  // namespace quorbit
