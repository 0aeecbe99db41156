/*
 * Turns a target's world radius into a share of the view and tests its aim point against the
 * viewport shrunk by that share.
 */
#include "stage/spawning/TargetViewport.h"

#include <algorithm>

#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

bool TargetViewport::IsTargetInside(const engine::Camera* camera, const TargetModel* target, float viewportPadding) {
    if (camera == nullptr || target == nullptr) return false;
    const engine::Vector3 aim = target->AimPosition();
    const engine::Vector2 half = StageCameraView::HalfExtents(camera, aim.z);
    const float radius = std::max(target->HitRadius(), StageFieldTuning::DiagonalTargetSize() * 0.5f);
    // The full view is twice the half extent: radius 1 with half.x 5 is 0.1 of the width, so
    // padding 0.03 accepts x from 0.13 to 0.87.
    return IsInside(camera, aim, radius / (2 * half.x) + viewportPadding, radius / (2 * half.y) + viewportPadding);
}

bool TargetViewport::IsInside(const engine::Camera* camera, engine::Vector3 position, float xPadding, float yPadding) {
    if (camera == nullptr) return false;
    const engine::Vector3 p = camera->WorldToViewportPoint(position);
    // A point behind the camera can still project between 0 and 1, hence the depth test.
    return p.z > 0 && p.x >= xPadding && p.x <= 1 - xPadding && p.y >= yPadding && p.y <= 1 - yPadding;
}

}  // namespace quorbit
