#pragma once
// Position, rotation and scale of a game object, relative to its parent ("local") or to the
// world. World values are derived from the parent chain each time they are read. A system that moves many
// objects may hold one's pose ahead of its transform (DeferPose): the first read or write of the transform, or
// of a descendant's world pose, has the holder write it in first.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;

// Holds a transform's pose ahead of it.
class DeferredPose {
public:
    // Writes the held pose into the transform, which no longer defers to this holder.
    virtual void WritePose(Transform& transform) = 0;

protected:
    ~DeferredPose() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The object this transform belongs to.
    GameObject& GetGameObject() const { return owner_; }

    Vector3 LocalPosition() const {
        Settle();
        return localPosition_;
    }
    void SetLocalPosition(Vector3 position) {
        Settle();
        localPosition_ = position;
        Changed();
    }
    Quaternion LocalRotation() const {
        Settle();
        return localRotation_;
    }
    void SetLocalRotation(Quaternion rotation) {
        Settle();
        localRotation_ = rotation;
        Changed();
    }
    Vector3 LocalScale() const {
        Settle();
        return localScale_;
    }
    void SetLocalScale(Vector3 scale) {
        Settle();
        localScale_ = scale;
        Changed();
    }

    // World position.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    // World rotation.
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // World scale as the product of the chain's scales (exact without rotated, non-uniform parents).
    Vector3 LossyScale() const;

    // Local point of this transform to world space.
    Vector3 TransformPoint(Vector3 point) const;
    // World point to this transform's local space; axes scaled to 0 map to 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    // A root neither turned nor scaled: its position, which alone tells its children's local points from their
    // world ones (world = local + offset, exactly as TransformPoint gives it). False for any other transform.
    bool TryTranslationOnlyRoot(Vector3& offset) const;

    // Grows with every change of any transform's local pose, so a cache of world poses can tell
    // that none moved. Reparenting is not counted: components hear OnTransformParentChanged.
    static std::uint64_t ChangeCount() { return changeCount_; }
    // Whether its or an ancestor's local pose changed after ChangeCount() was `changeCount`, or is held
    // ahead of it, so a cache can tell which world poses may have moved.
    bool ChangedSince(std::uint64_t changeCount) const;
    // Counts a move of poses held ahead of their transforms.
    static void CountChange() { ++changeCount_; }

    // The holder writes the pose in at the next read or write of this transform, or of a descendant's world
    // pose; until then the stored pose is stale. The holder outlives the deferral or writes it in first.
    void DeferPose(DeferredPose& holder) { deferred_ = &holder; }
    bool IsPoseDeferred() const { return deferred_ != nullptr; }
    // Has a held pose written in now; nothing when none is held.
    void Settle() const {
        if (deferred_) WriteDeferred();
    }

private:
    friend class GameObject;
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Reparenting that keeps the world pose captures it before and restores it after.
    WorldPose CaptureWorld() const { return {Position(), Rotation(), LossyScale()}; }
    void RestoreWorld(const WorldPose& pose);
    const Transform* Parent() const;
    void Changed() { lastChange_ = ++changeCount_; }
    void WriteDeferred() const;

    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    std::uint64_t lastChange_ = 0;  // the ChangeCount its own latest change made
    mutable DeferredPose* deferred_ = nullptr;
    static inline std::uint64_t changeCount_ = 0;
};

// A parent's world pose read once, so many children can be placed in world terms without each walking
// the parent chain again. Exact without rotated, non-uniform parents, as LossyScale; stale once the
// chain moves.
class ParentPose {
public:
    explicit ParentPose(const Transform& parent);

    // The world point in the parent's space: a child's local position.
    Vector3 LocalPoint(Vector3 world) const;
    // The world rotation relative to the parent's: a child's local rotation.
    Quaternion LocalRotation(Quaternion world) const { return inverseRotation_ * world; }

private:
    Vector3 position_;
    Quaternion inverseRotation_;
    Vector3 scale_;
    bool onlyTranslates_;
};

}  // namespace engine
