#pragma once
// Whether a target is on screen: the viewport tests that attach and detach target views.

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"

namespace quorbit {

class TargetModel;

class TargetViewport {
public:
    TargetViewport() = delete;

    // The aim point inside the viewport shrunk by the target's radius (at least half the tuned target size,
    // as a share of the view at its depth) plus the padding; a negative padding widens it past the edges.
    // False without camera or target.
    static bool IsTargetInside(const engine::Camera* camera, const TargetModel* target, float viewportPadding);
    // The position's viewport point lies in front of the camera within the paddings of every edge.
    static bool IsInside(const engine::Camera* camera, engine::Vector3 position, float xPadding, float yPadding);
};

}  // namespace quorbit
