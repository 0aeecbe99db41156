#pragma once
// A content's zoom-out of the orthographic field camera: applied once, to a multiple of the size the camera
// had (at least the tuning's CameraSize), with combat lengths shrunk to match (CombatViewportScale); undone on
// leaving, when the combat scale and the captured cell grid are reset too. The content that owns it decides
// when its zoom applies. Main thread only.
#include "engine/camera/Camera.h"

namespace quorbit {

class ContentCameraZoom {
public:
    // How much larger the zoomed size is than the one it zoomed from.
    explicit ContentCameraZoom(float zoomOutScale) : zoomOutScale_(zoomOutScale) {}

    // Nothing without an orthographic camera; once applied, only the combat scale is configured again from
    // the size before the zoom and the camera's present size.
    void Apply(engine::Camera* camera);
    // Back to the size before the zoom (at least CameraSize) on an orthographic camera; nothing when not
    // applied.
    void Restore(engine::Camera* camera);
    // Undoes a zoom whoever made it: the size before it (at least CameraSize) on an orthographic camera, the
    // combat scale and the captured cell grid reset.
    static void GiveBack(engine::Camera* camera, float sizeBeforeZoom);
    // The size the zoom started from; 0 while not applied.
    float SizeBeforeZoom() const { return sizeBeforeZoom_; }

private:
    float zoomOutScale_;
    // 0 while not applied.
    float sizeBeforeZoom_ = 0;
    bool applied_ = false;
};

}  // namespace quorbit
