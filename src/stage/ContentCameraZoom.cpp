/*
 * Zooms the camera out and back while keeping the combat scale in step. Apply records the starting
 * size, which Restore needs to undo the zoom.
 */
#include "stage/ContentCameraZoom.h"

#include <algorithm>

#include "world/combat/CombatViewportScale.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {

void ContentCameraZoom::Apply(engine::Camera* camera) {
    if (!camera || !camera->orthographic) return;
    // Multiplying again would compound the zoom: with CameraSize 5, a camera at 4 and scale 2, the
    // first call records 5 and sets 10, and a second would reach 20.
    if (applied_) {
        CombatViewportScale::Configure(std::max(StageFieldTuning::CameraSize(), sizeBeforeZoom_),
                                       camera->orthographicSize);
        return;
    }
    sizeBeforeZoom_ = std::max(StageFieldTuning::CameraSize(), camera->orthographicSize);
    camera->orthographicSize = sizeBeforeZoom_ * zoomOutScale_;
    CombatViewportScale::Configure(sizeBeforeZoom_, camera->orthographicSize);
    applied_ = true;
}

void ContentCameraZoom::Restore(engine::Camera* camera) {
    if (!applied_) return;
    // Runs even with a null camera, so the combat scale and cell grid are still reset.
    GiveBack(camera, sizeBeforeZoom_);
    sizeBeforeZoom_ = 0;
    applied_ = false;
}

void ContentCameraZoom::GiveBack(engine::Camera* camera, float sizeBeforeZoom) {
    if (camera && camera->orthographic) {
        camera->orthographicSize = std::max(StageFieldTuning::CameraSize(), sizeBeforeZoom);
    }
    CombatViewportScale::Reset();
    FormationCellGeometry::Reset();
}

}  // namespace quorbit
