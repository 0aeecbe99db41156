#pragma once
// A camera component: orthographic or perspective projection from its object's world position and
// rotation (it looks along its forward, +z; scale is ignored). Viewport coordinates run from 0 (left,
// bottom) to 1 (right, top); a viewport or screen point's z is the depth in world units along the
// forward, so a point is in front of the camera when its z is positive. Screen points are pixels
// of the whole Screen from the bottom left.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// What the camera clears before it draws; recorded only.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    bool orthographic = false;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    // Distances along the forward in world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Black();
    // The tag that Main looks for.
    bool isMain = false;

    // Width over height: the one set, else the Screen's.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    // Back to following the Screen.
    void ResetAspect() { aspect_.reset(); }

    // World point to viewport; z is its depth along the forward (negative behind the camera, where
    // a perspective camera mirrors x and y as a projection does, and they are not finite at depth 0).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Viewport point at depth z to world; the inverse of WorldToViewportPoint.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the near plane through the viewport point (z ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    // World point to screen pixels; z is the depth as above.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen pixels at depth z to world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Screen pixels to viewport fractions and back; z passes through.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The first camera of AllCameras tagged isMain; nullptr when none.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    void SetFields(const nlohmann::json& fields);
    static void ResetStatics();

private:
    void OnEnable() override;
    void OnDisable() override;
    // Half the view's size in world units at the depth.
    Vector2 HalfExtentsAt(float depth) const;

    std::optional<float> aspect_;
};

}  // namespace engine
