#pragma once
// Which target a touch on the circular field lands on. Main thread only.

#include "engine/math/Vector.h"

namespace quorbit {

class TargetFieldCore;
class TargetModel;

class StageTargetTouch {
public:
    StageTargetTouch() = delete;

    // A touch reaches a target within its hit radius times ReachScale of its aim point, at least MinReach,
    // so a small target can still be hit by a finger.
    static constexpr float ReachScale = 1.45f;
    static constexpr float MinReach = 0.45f;

    // Among the selectable targets with an active view, the one whose aim point is nearest the touched
    // world point and within its reach; the first in view order wins a tie. None when no target is reached.
    static TargetModel* Pick(const TargetFieldCore& targets, engine::Vector3 point);
};

}  // namespace quorbit
