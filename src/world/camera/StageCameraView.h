#pragma once
// The field camera as world geometry: how much of a plane it shows, where a viewport point lands on
// the plane, and the fit of the air-shooter camera (perspective distance or orthographic size) that
// keeps a world area in view. The plane z is the depth the field lies at (the player's or the floor's
// z). A missing camera reads as the tuning's CameraSize view and changes nothing.

#include "engine/camera/Camera.h"
#include "engine/math/Vector.h"

namespace quorbit {

class StageCameraView {
public:
    StageCameraView() = delete;

    // Half the visible world width (x) and height (y) at the plane.
    static engine::Vector2 HalfExtents(const engine::Camera* camera, float planeZ);
    // Where the camera's ray through the viewport point meets the plane; when the ray is parallel to
    // it or the plane lies behind, the viewport point at the plane's depth from the camera.
    static engine::Vector3 ViewportToWorldOnPlane(const engine::Camera* camera, float viewportX, float viewportY,
                                                  float planeZ);
    // The world point under the screen pixels at the camera's distance from the plane z = 0 (the depth of
    // the plane's point at the camera's x and y), with z set to 0.
    static engine::Vector3 ScreenToFieldPoint(const engine::Camera& camera, engine::Vector2 screenPosition);

    // The perspective camera distance that shows the world width inside the responsive horizontal band
    // and the world height (none when 0 or less) inside the vertical one, clamped to the tuning's
    // minimum and maximum; the tuning's default distance when the band or field of view is degenerate.
    static float AirShooterCameraDistanceForWorldBounds(const engine::Camera* camera, float worldWidth,
                                                        float worldHeight, float viewportLeft, float viewportRight,
                                                        float viewportBottom, float viewportTop);
    static float AirShooterCameraDistanceForWorldWidth(const engine::Camera* camera, float worldWidth,
                                                       float viewportLeft, float viewportRight);
    // The distance that shows the tuning's spawn area width inside its spawn band.
    static float AirShooterCameraDistanceForAspect(const engine::Camera* camera);

    // Perspective: the tuning's field of view, moved back to the fitted distance (x and y kept).
    // Orthographic: the size that shows the area, never below the tuning's CameraSize.
    static void FitAirShooterCameraToWorldBounds(engine::Camera* camera, float worldWidth, float worldHeight,
                                                 float viewportLeft, float viewportRight, float viewportBottom,
                                                 float viewportTop);
};

}  // namespace quorbit
