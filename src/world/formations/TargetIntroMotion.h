#pragma once
// One curved entrance of a target view: where it starts, the curve's control point, its timing and how it
// grows and fades in.

#include "engine/math/Vector.h"

namespace quorbit {

struct TargetIntroMotion {
    // World points.
    engine::Vector3 From;
    engine::Vector3 Control;
    // Seconds.
    float Duration = 0;
    float Delay = 0;
    // World units of the settling float.
    float ArrivalFloat = 0;
    float StartScale = 0;
    // The scale the target keeps once it has arrived.
    float SettledScale = 0;
    float StartAlpha = 0;
};

}  // namespace quorbit
