#pragma once
// Whether a target is inside the free-moving contents' gameplay band (Boss, MilkyWay, Invasion): across
// the safe area, from the band's bottom to its top, shrunk by the target's radius. Main thread only.
#include "engine/math/Rect.h"

namespace engine {
class Camera;
}

namespace quorbit {

class TargetModel;

class OmnidirectionalGameplayViewport {
public:
    OmnidirectionalGameplayViewport() = delete;

    // In viewport units: the safe area's width share and the gameplay band's height, each side moved in
    // by the larger of the target's hit radii as a share of the view at its aim's depth; an axis left
    // empty collapses to its middle. The whole viewport without a camera or a screen size.
    static engine::Rect Bounds(const engine::Camera* camera, const TargetModel& target);
    // The aim lies in front of the camera and inside Bounds, edges included; false without a camera.
    static bool IsTargetInside(const engine::Camera* camera, const TargetModel& target);
};

}  // namespace quorbit
