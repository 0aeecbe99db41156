/*
 * Converts points between world, viewport and screen space and tracks the enabled cameras. World
 * and viewport conversions share HalfExtentsAt, which gives the view's half size at a depth;
 * screen conversions go through the viewport and scale by the Screen's size. OnEnable and
 * OnDisable maintain the list that Main and AllCameras read.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/math/MathJson.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Plain pointers that own nothing, so an enabled camera must get OnDisable before it is destroyed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A zero-sized screen still maps without dividing by zero.
Vector2 ScreenSize() {
    return {static_cast<float>(std::max(Screen::Width(), 1)), static_cast<float>(std::max(Screen::Height(), 1))};
}

// A name that matches none of the four keeps the fallback, which SetFields passes as the current
// flags.
CameraClearFlags ReadClearFlags(const nlohmann::json& fields, CameraClearFlags fallback) {
    const std::string name = fields.value("clearFlags", std::string());
    if (name == "Skybox") return CameraClearFlags::Skybox;
    if (name == "SolidColor") return CameraClearFlags::SolidColor;
    if (name == "Depth") return CameraClearFlags::Depth;
    if (name == "Nothing") return CameraClearFlags::Nothing;
    return fallback;
}

}  // namespace

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    const Vector2 size = ScreenSize();
    return size.x / size.y;
}

Vector2 Camera::HalfExtentsAt(float depth) const {
    // Orthographic size is the same at every depth, while perspective grows with it: 60 degrees at
    // depth 10 gives 10 * tan(30°), about 5.77. A negative depth gives negative extents, which
    // causes the mirroring behind the camera.
    const float halfHeight = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& transform = GetTransform();
    // Subtracting the position before undoing the rotation puts the point in camera space, where z
    // is the depth.
    const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (world - transform.Position());
    const Vector2 half = HalfExtentsAt(local.z);
    // With half extents of 10 by 5, a local point (5, 0, 3) maps to (0.75, 0.5, 3).
    return {0.5f + local.x / (2.0f * half.x), 0.5f + local.y / (2.0f * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtentsAt(viewport.z);
    // Reverses the mapping above: x of 0.75 with a half width of 10 gives 0.25 * 2 * 10 = 5.
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {origin, (GetTransform().Rotation() * Vector3::Forward()).Normalized()};
    // Any positive depth gives the same direction from the camera's position. Using 1 rather than
    // the near plane keeps the direction defined even when nearClipPlane is 0.
    const Vector3 far = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return {origin, (far - GetTransform().Position()).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Vector2 size = ScreenSize();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Vector2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Camera* Camera::Main() {
    const auto& cameras = EnabledCameras();
    const auto it = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return c->isMain; });
    return it == cameras.end() ? nullptr : *it;
}

// Returns a copy, so callers may enable or disable cameras while walking it.
std::vector<Camera*> Camera::AllCameras() { return EnabledCameras(); }

// Enabling a camera again puts it at the end, which can change which one Main finds.
void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

void Camera::SetFields(const nlohmann::json& fields) {
    orthographic = fields.value("orthographic", orthographic);
    orthographicSize = fields.value("orthographicSize", orthographicSize);
    fieldOfView = fields.value("fieldOfView", fieldOfView);
    nearClipPlane = fields.value("nearClipPlane", nearClipPlane);
    farClipPlane = fields.value("farClipPlane", farClipPlane);
    clearFlags = ReadClearFlags(fields, clearFlags);
    backgroundColor = MathJson::ReadColor(fields, "backgroundColor", backgroundColor);
    isMain = fields.value("isMain", isMain);
    // Fields can set a fixed aspect but not remove one; ResetAspect does that.
    if (fields.contains("aspect") && fields["aspect"].is_number()) aspect_ = fields["aspect"].get<float>();
}

// Only empties the list; a camera still enabled is not found again until its next OnEnable.
void Camera::ResetStatics() { EnabledCameras().clear(); }

ENGINE_REGISTER_STATICS(Engine, &Camera::ResetStatics);
ENGINE_REGISTER_COMPONENT(Camera, "Camera");

}  // namespace engine
