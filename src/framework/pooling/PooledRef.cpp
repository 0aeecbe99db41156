/*
 * Flattens a tree of scene objects into a list of node snapshots and a list of component
 * snapshots, and later writes both back.
 */
#include "framework/pooling/PooledRef.h"

#include "engine/scene/GameObject.h"

namespace halvicorn {
namespace {

void CaptureTransforms(engine::GameObject& object, std::vector<TransformSnapshot>& snapshots) {
    snapshots.emplace_back(object);
    for (engine::GameObject* child : object.Children()) CaptureTransforms(*child, snapshots);
}

}  // namespace

void PooledRef::CaptureBaseline() {
    transforms_.clear();
    components_.clear();
    CaptureTransforms(GetGameObject(), transforms_);
    for (engine::Component* component : GetGameObject().GetComponentsInChildren<engine::Component>())
        components_.emplace_back(*component);
}

void PooledRef::RestoreBaseline() const {
    // Snapshots of destroyed parts do nothing, so a tree that lost some since the capture can
    // still be restored.
    for (const TransformSnapshot& snapshot : transforms_) snapshot.Restore();
    for (const ComponentSnapshot& snapshot : components_) snapshot.Restore();
}

}  // namespace halvicorn
