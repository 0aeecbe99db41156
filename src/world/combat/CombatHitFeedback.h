#pragma once
// What a line attack's hit shows besides the target's own reaction. The world only raises it: the floor
// that draws combat feedback is above, so the root installs the drawing, and without one a hit shows
// nothing. A statics reset drops it. Main thread only.

#include "engine/math/Vector.h"

namespace quorbit {

class CombatHitFeedback {
public:
    using LineHitShow = void (*)(engine::Vector3 position, engine::Vector3 direction);

    CombatHitFeedback() = delete;

    // None removes it.
    static void InstallLineHit(LineHitShow show);
    // A spark across the line attack's direction at the hit point.
    static void LineHit(engine::Vector3 position, engine::Vector3 direction);

    static void ResetStatics();
};

}  // namespace quorbit
