/*
 * Measures what a camera shows of a plane of constant z, and solves the reverse problem of how far
 * back or how large a view must be to hold a given area. The fits take their horizontal share of
 * the view from ResponsiveHorizontalViewport, which reads just the aspect and the screen, so the
 * two classes call each other without recursion. The distance methods narrow down to
 * AirShooterCameraDistanceForWorldBounds and leave the camera alone;
 * FitAirShooterCameraToWorldBounds is the one that changes it.
 */
#include "world/camera/StageCameraView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "world/camera/ResolutionIndependentMovement.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

namespace {

float CameraZ(const engine::Camera& camera) { return camera.GetTransform().Position().z; }

// An aspect of 1 matches the square view HalfExtents reports for a missing camera. The responsive
// band assumes the reference aspect in that case instead.
float Aspect(const engine::Camera* camera) { return camera ? camera->Aspect() : 1.0f; }

float BandSpan(const engine::Camera* camera, float viewportLeft, float viewportRight) {
    const HorizontalRange band =
        ResolutionIndependentMovement::ResponsiveHorizontalViewport(camera, viewportLeft, viewportRight);
    return engine::Mathf::Clamp(band.Right - band.Left, 0, 1);
}

float VerticalSpan(float viewportBottom, float viewportTop) {
    return std::min(std::fabs(viewportTop - viewportBottom), 1.0f);
}

}  // namespace

engine::Vector2 StageCameraView::HalfExtents(const engine::Camera* camera, float planeZ) {
    if (!camera) return {StageFieldTuning::CameraSize(), StageFieldTuning::CameraSize()};
    // Perspective depth is measured along world z, which suits a camera looking along that axis. A
    // field of view of 90 degrees at depth 10 gives a half height of 10, and at aspect 0.5 a half
    // width of 5. The floor of 0.01 keeps the view from shrinking to nothing when the camera lies
    // on the plane.
    const float halfHeight = camera->orthographic ? std::max(camera->orthographicSize, 0.01f)
                                                  : std::tan(camera->fieldOfView * 0.5f * engine::Mathf::kDeg2Rad) *
                                                        std::max(std::fabs(CameraZ(*camera) - planeZ), 0.01f);
    return {halfHeight * std::max(camera->Aspect(), 0.01f), halfHeight};
}

engine::Vector3 StageCameraView::ViewportToWorldOnPlane(const engine::Camera* camera, float viewportX, float viewportY,
                                                        float planeZ) {
    if (!camera) return engine::Vector3::Zero();
    const engine::Ray ray = camera->ViewportPointToRay({viewportX, viewportY, 0});
    const float d = ray.direction.z;
    // The relative term is always below the direction's own size unless that is 0, so in effect
    // just a z within a few denormals of zero counts as parallel.
    const bool parallel = std::fabs(d) < std::max(std::fabs(d) * 1e-6f, 8 * std::numeric_limits<float>::denorm_min());
    if (!parallel) {
        // Signed: from z -10 with a direction z of 0.5, the plane z = 0 is met at distance 20.
        // Zero or a negative value goes to the fallback below.
        const float distance = (planeZ - ray.origin.z) / d;
        if (distance > 0) return ray.GetPoint(distance);
    }
    engine::Vector3 point = camera->ViewportToWorldPoint({viewportX, viewportY, std::fabs(CameraZ(*camera) - planeZ)});
    // With a turned camera the point at that depth need not lie on the plane, so z is forced.
    point.z = planeZ;
    return point;
}

engine::Vector3 StageCameraView::ScreenToFieldPoint(const engine::Camera& camera, engine::Vector2 screenPosition) {
    const engine::Vector3 cameraPosition = camera.GetTransform().Position();
    const float depth = camera.WorldToScreenPoint({cameraPosition.x, cameraPosition.y, 0}).z;
    engine::Vector3 point = camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
    point.z = 0;
    return point;
}

float StageCameraView::AirShooterCameraDistanceForWorldBounds(const engine::Camera* camera, float worldWidth,
                                                              float worldHeight, float viewportLeft,
                                                              float viewportRight, float viewportBottom,
                                                              float viewportTop) {
    const float minDistance = StageFieldTuning::AirShooterCameraMinDistance();
    const float maxDistance = StageFieldTuning::AirShooterCameraMaxDistance();
    const float span = BandSpan(camera, viewportLeft, viewportRight);
    // Taken from the tuning, not from the camera, because the fit below sets this same field of
    // view.
    const float t = std::tan(StageFieldTuning::AirShooterCameraFov() * 0.5f * engine::Mathf::kDeg2Rad);
    // Negated so that a NaN span or tangent also takes the default distance.
    if (!(span > 0.001f && t > 0.001f))
        return engine::Mathf::Clamp(StageFieldTuning::AirShooterCameraDistance(), minDistance, maxDistance);
    const float verticalSpan = VerticalSpan(viewportBottom, viewportTop);
    // At distance d the view is 2 * t * d high and the band shows verticalSpan of it. With t at 1,
    // a height of 16 in a span of 0.8 needs a distance of 10.
    const float heightDistance = worldHeight > 0 && verticalSpan > 0.001f ? worldHeight / (verticalSpan * 2 * t) : 0.0f;
    // The same relation with the aspect added: a width of 9 at aspect 0.5, t 1 and span 0.9 needs
    // a distance of 10.
    const float widthDistance = std::max(worldWidth, 0.1f) / (std::max(Aspect(camera), 0.01f) * 2 * t * span);
    // The larger distance satisfies both axes, though the maximum may still hold the camera closer
    // than the area needs.
    return engine::Mathf::Clamp(std::max(widthDistance, heightDistance), minDistance, maxDistance);
}

float StageCameraView::AirShooterCameraDistanceForWorldWidth(const engine::Camera* camera, float worldWidth,
                                                             float viewportLeft, float viewportRight) {
    // A height of 0 switches the height term off, so the vertical band 0..1 has no influence.
    return AirShooterCameraDistanceForWorldBounds(camera, worldWidth, 0, viewportLeft, viewportRight, 0, 1);
}

float StageCameraView::AirShooterCameraDistanceForAspect(const engine::Camera* camera) {
    return AirShooterCameraDistanceForWorldWidth(camera, StageFieldTuning::AirShooterSpawnAreaWorldWidth(),
                                                 StageFieldTuning::AirShooterSpawnViewportLeft(),
                                                 StageFieldTuning::AirShooterSpawnViewportRight());
}

void StageCameraView::FitAirShooterCameraToWorldBounds(engine::Camera* camera, float worldWidth, float worldHeight,
                                                       float viewportLeft, float viewportRight, float viewportBottom,
                                                       float viewportTop) {
    if (!camera) return;
    engine::Transform& transform = camera->GetTransform();
    if (!camera->orthographic) {
        const float distance = AirShooterCameraDistanceForWorldBounds(camera, worldWidth, worldHeight, viewportLeft,
                                                                      viewportRight, viewportBottom, viewportTop);
        camera->fieldOfView = StageFieldTuning::AirShooterCameraFov();
        const engine::Vector3 position = transform.Position();
        // The fitted distance is laid off from z = 0 towards negative z.
        transform.SetPosition({position.x, position.y, -distance});
        return;
    }
    // A degenerate band is floored here, since this branch has no default size to fall back to and
    // divides by the span.
    const float span = std::max(BandSpan(camera, viewportLeft, viewportRight), 0.001f);
    const float widthSize = std::max(worldWidth, 0.1f) / (std::max(camera->Aspect(), 0.01f) * 2 * span);
    const float heightSize =
        worldHeight > 0 ? worldHeight / (std::max(VerticalSpan(viewportBottom, viewportTop), 0.001f) * 2) : 0.0f;
    // Starts from the tuning's size and not the camera's current one, so a later fit to a smaller
    // area can shrink the view again. Unlike the distance, the size has no upper limit.
    camera->orthographicSize = std::max({StageFieldTuning::CameraSize(), widthSize, heightSize});
}

}  // namespace quorbit
