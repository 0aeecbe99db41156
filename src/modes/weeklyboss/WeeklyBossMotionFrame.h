#pragma once
// Where the weekly boss stands in one frame of its motion.

#include <span>

#include "engine/math/Vector.h"

namespace quorbit {

struct WeeklyBossMotionFrame {
    engine::Vector3 Center;  // z is always 0
    // Per part, its displacement from its place in the footprint; zero except on the split day. The
    // controller's own storage: the next tick changes it.
    std::span<const engine::Vector2> PartOffsets;
};

}  // namespace quorbit
