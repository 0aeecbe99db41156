/*
 * Starts tweens on a transform by handing Tween::To a getter and setter pair with the end value
 * and duration. The tween reads its start through the getter and writes each step through the
 * setter, so a pair must stay in one space, world or local, or the transform would jump on the
 * first step.
 */
#include "engine/tween/TransformTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenHandle TransformTween::Move(Transform& transform, Vector3 end, float duration) {
    return Tween::To(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenHandle TransformTween::LocalMove(Transform& transform, Vector3 end, float duration) {
    return Tween::To(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenHandle TransformTween::Scale(Transform& transform, Vector3 end, float duration) {
    return Tween::To(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

TweenHandle TransformTween::Rotate(Transform& transform, Quaternion end, float duration) {
    return Tween::To(transform, &Transform::Rotation, &Transform::SetRotation, end, duration);
}

TweenHandle TransformTween::LocalRotate(Transform& transform, Quaternion end, float duration) {
    return Tween::To(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, end, duration);
}

}  // namespace engine
