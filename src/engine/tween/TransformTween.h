#pragma once
// Shortcut tweens of a transform's pose. Each lasts `duration` seconds, eases OutQuad unless set, reads
// its start on its first step and dies with the transform's object.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

class TransformTween {
public:
    // World position.
    static TweenHandle Move(Transform& transform, Vector3 end, float duration);
    // Position relative to the parent.
    static TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& transform, Vector3 end, float duration);
    // World rotation, the shorter way round.
    static TweenHandle Rotate(Transform& transform, Quaternion end, float duration);
    // Rotation relative to the parent, the shorter way round.
    static TweenHandle LocalRotate(Transform& transform, Quaternion end, float duration);
};

}  // namespace engine
