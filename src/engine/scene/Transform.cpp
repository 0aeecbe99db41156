/*
 * Derives world position, rotation and scale by recursing up the parent chain, and turns
 * world-space writes into local values through the parent's inverse. Only local values are stored,
 * so moving a parent moves its descendants without touching them. Pose reads and writes settle a
 * held pose before using the stored one, and writes end in Changed, whose stamp ChangedSince
 * compares.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// An axis scaled to 0 has no inverse; returning 0 avoids the infinity or NaN a division would
// give.
float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

Vector3 DivideScale(Vector3 a, Vector3 b) {
    return {a.x * SafeInverse(b.x), a.y * SafeInverse(b.y), a.z * SafeInverse(b.z)};
}

// Unrotated and unscaled, as most parents (stage roots, holding nodes) are: a point only moves, and is
// spared the rotation and division of the general case.
bool OnlyTranslates(Quaternion rotation, Vector3 scale) {
    return rotation == Quaternion::Identity() && scale == Vector3::One();
}

}  // namespace

// The pointer is cleared before the call, because any accessor the holder uses on this transform
// settles first and would otherwise come back here without end.
void Transform::WriteDeferred() const {
    DeferredPose* holder = deferred_;
    deferred_ = nullptr;
    holder->WritePose(const_cast<Transform&>(*this));
}

const Transform* Transform::Parent() const {
    const GameObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// The comparison is strict: a change that brought the count to 8 is not reported to a cache that
// noted 8, one that brought it to 9 is.
bool Transform::ChangedSince(std::uint64_t changeCount) const {
    for (const Transform* transform = this; transform; transform = transform->Parent())
        if (transform->deferred_ || transform->lastChange_ > changeCount) return true;
    return false;
}

Vector3 Transform::Position() const {
    Settle();
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    Settle();
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
    Changed();
}

Quaternion Transform::Rotation() const {
    Settle();
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    Settle();
    const Transform* parent = Parent();
    localRotation_ = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    Changed();
}

Vector3 Transform::LossyScale() const {
    Settle();
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    Settle();
    const Vector3 inParent = OnlyTranslates(localRotation_, localScale_)
                                 ? localPosition_ + point
                                 : localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: the ancestors first, then this position, rotation and
// scale. With position (1,0,0), no rotation and scale 2, a world (5,0,0) under no parent becomes
// (4,0,0), then (2,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Settle();
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(point) : point;
    if (OnlyTranslates(localRotation_, localScale_)) return inParent - localPosition_;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

bool Transform::TryTranslationOnlyRoot(Vector3& offset) const {
    Settle();
    if (Parent() || !OnlyTranslates(localRotation_, localScale_)) return false;
    offset = localPosition_;
    return true;
}

void Transform::RestoreWorld(const WorldPose& pose) {
    Settle();
    SetPosition(pose.position);
    SetRotation(pose.rotation);
    const Transform* parent = Parent();
    // Where the new parent's scale is 0 on an axis, the local scale becomes 0 there and the old
    // world scale is not kept.
    localScale_ = parent ? DivideScale(pose.scale, parent->LossyScale()) : pose.scale;
    Changed();
}

// The flag reads inverseRotation_ and scale_, so it must stay declared after them.
ParentPose::ParentPose(const Transform& parent)
    : position_(parent.Position()),
      inverseRotation_(Quaternion::Inverse(parent.Rotation())),
      scale_(parent.LossyScale()),
      onlyTranslates_(OnlyTranslates(inverseRotation_, scale_)) {}

Vector3 ParentPose::LocalPoint(Vector3 world) const {
    if (onlyTranslates_) return world - position_;
    return DivideScale(inverseRotation_ * (world - position_), scale_);
}

}  // namespace engine
