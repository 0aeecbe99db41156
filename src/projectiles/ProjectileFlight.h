#pragma once
// The geometry of a projectile's flight, apart from the component that flies: flight time, the sideways arc
// of a straight flight, the launch heading and turn of a homing one, the facing, and the point just beyond
// the screen edge that a shot flies on to once its target is lost. Lengths in world units, times in seconds.

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace quorbit {

class ProjectileFlight {
public:
    ProjectileFlight() = delete;

    // distance / speed when speed > 0, else duration; at least duration; then within
    // [max(0.01, minDuration), ProjectileConfig::MaxDuration], the lower bound winning.
    static float FlightTime(float distance, float speed, float duration, float minDuration);
    // arcHeight × sin(π t) along the unit left side of from → to (up when the two nearly meet); zero for an
    // arc of 0.001 or less.
    static engine::Vector3 ArcOffset(engine::Vector3 from, engine::Vector3 to, float arcHeight, float t);
    // Towards to, bent to the left of the straight line by arcHeight × π; up when from and to nearly meet.
    static engine::Vector3 InitialHomingDirection(engine::Vector3 from, engine::Vector3 to, float arcHeight);
    // heading turned towards desired by at most maxRadians, as a unit vector (zero for a zero heading).
    static engine::Vector3 TurnTowards(engine::Vector3 heading, engine::Vector3 desired, float maxRadians);
    // The rotation about the view axis that points the local x axis along the direction.
    static engine::Quaternion Facing(engine::Vector3 direction);
    // Along the unit direction from origin, where the camera's view is first left by 8 % of its size (at
    // origin's depth); origin + direction × 5.2 without a camera or when the direction leaves no edge ahead.
    static engine::Vector3 OffScreenPoint(const engine::Camera* camera, engine::Vector3 origin,
                                          engine::Vector3 direction);
};

}  // namespace quorbit
