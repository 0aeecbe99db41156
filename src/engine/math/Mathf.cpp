/*
 * Supplies the angle difference and the damped smoothing behind the inline helpers. A step object
 * derives its constants once from the timing values, then moves one axis and rewrites that axis's
 * velocity. The callers around it test for overshoot, since a scalar and a point need different
 * tests.
 */
#include "engine/math/Mathf.h"

namespace engine::Mathf {
namespace {

// One smoothing step along one axis, without the overshoot test; velocity is updated.
class SmoothDampStep {
public:
    SmoothDampStep(float smoothTime, float maxSpeed, float deltaTime)
        : smoothTime_(std::max(0.0001f, smoothTime)), omega_(2.0f / smoothTime_), deltaTime_(deltaTime) {
        const float k = omega_ * deltaTime;
        // Approximates exp(-k) without calling it: k = 1 gives 1 / 2.715, about 0.368.
        decay_ = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        maxChange_ = maxSpeed * smoothTime_;
    }

    float operator()(float current, float target, float& velocity) const {
        const float change = Clamp(current - target, -maxChange_, maxChange_);
        const float temp = (velocity + omega_ * change) * deltaTime_;
        velocity = (velocity - omega_ * temp) * decay_;
        return current - change + (change + temp) * decay_;
    }

private:
    // omega_ is initialised from smoothTime_, so smoothTime_ must stay declared first.
    float smoothTime_, omega_, deltaTime_;
    float decay_ = 1, maxChange_ = 0;
};

}  // namespace

float DeltaAngle(float from, float to) {
    // fmod keeps the sign of its dividend, hence the shift: 350 to 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0) d += 360.0f;
    return d > 180.0f ? d - 360.0f : d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    float result = SmoothDampStep(smoothTime, maxSpeed, deltaTime)(current, target, velocity);
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    const SmoothDampStep step(smoothTime, maxSpeed, deltaTime);
    const Vector3 result{step(current.x, target.x, velocity.x), step(current.y, target.y, velocity.y),
                         step(current.z, target.z, velocity.z)};
    // Positive once the result lies beyond target, seen from current.
    if (Vector3::Dot(target - current, result - target) > 0) {
        velocity = Vector3::Zero();
        return target;
    }
    return result;
}

}  // namespace engine::Mathf
