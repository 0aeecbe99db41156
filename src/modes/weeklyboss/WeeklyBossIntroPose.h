#pragma once
// One frame of the weekly boss intro as the visual presenter applies it on top of its synchronised pose.

#include "engine/math/Vector.h"

namespace quorbit {

struct WeeklyBossIntroPose {
    // Opacity of every renderer, 0..1.
    float Alpha = 1;
    // Times the renderers' fitted scales.
    engine::Vector2 Scale{1, 1};
    // World units from where the hit shape puts the boss.
    engine::Vector2 Offset{};
    // Degrees about z on top of the boss's own rotation.
    float RotationOffset = 0;
};

}  // namespace quorbit
