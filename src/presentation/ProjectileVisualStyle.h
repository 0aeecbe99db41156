#pragma once
// How a projectile is drawn: a shot in flight, a beam, or a burst at the impact point.

namespace quorbit {

enum class ProjectileVisualStyle { Shot = 0, Beam = 1, Burst = 2 };

}  // namespace quorbit
