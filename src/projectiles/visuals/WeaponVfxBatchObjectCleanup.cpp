/*
 * Supplies the common parent of batch objects and sweeps leftovers by name once per reset. The
 * sweep cannot tell a leftover from a live batch, so CleanupOnce has to run before the first batch
 * object is made.
 */
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

#include <string>

#include "engine/core/Statics.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "projectiles/visuals/BakedWeaponVfxBatchDriver.h"

namespace quorbit {
namespace {

struct CleanupState {
    bool pending = true;
    engine::ObjectHandle root;
};

CleanupState& S() {
    static CleanupState state;
    return state;
}

ENGINE_REGISTER_STATICS(Game, &WeaponVfxBatchObjectCleanup::Reset);

}  // namespace

engine::GameObject& WeaponVfxBatchObjectCleanup::BatchRoot() {
    CleanupState& state = S();
    // The handle is empty at first and after the object is gone; searching by name before creating
    // keeps a second root from appearing.
    if (!state.root) state.root = engine::GameObject::Find(BatchRootName);
    if (!state.root) state.root = &engine::GameObject::Create(std::string(BatchRootName));
    engine::GameObject& root = *state.root;
    if (!root.GetComponent<BakedWeaponVfxBatchDriver>()) root.AddComponent<BakedWeaponVfxBatchDriver>();
    // Done before the local values are checked, since they equal scene values only without a
    // parent. Batch vertices are scene positions, so a moved, turned or scaled root would displace
    // every batch.
    if (root.Parent()) root.SetParent(nullptr, false);
    // Written only when moved, as every write counts as a moved transform for the physics index.
    engine::Transform& transform = root.GetTransform();
    if (transform.LocalPosition() != engine::Vector3::Zero()) transform.SetLocalPosition(engine::Vector3::Zero());
    if (transform.LocalRotation() != engine::Quaternion::Identity())
        transform.SetLocalRotation(engine::Quaternion::Identity());
    if (transform.LocalScale() != engine::Vector3::One()) transform.SetLocalScale(engine::Vector3::One());
    return root;
}

void WeaponVfxBatchObjectCleanup::CleanupOnce() {
    CleanupState& state = S();
    if (!state.pending) return;
    state.pending = false;
    for (engine::MeshRenderer* renderer : engine::MeshRenderer::All()) {
        engine::GameObject& object = renderer->GetGameObject();
        if (!IsBatchObject(object.Name())) continue;
        renderer->SetEnabled(false);
        if (auto* filter = object.GetComponent<engine::MeshFilter>()) {
            // The mesh is freed with its last holder; only a batch mesh is ours to let go.
            if (filter->sharedMesh && IsBatchObject(filter->sharedMesh->Name())) filter->sharedMesh.reset();
        }
        engine::SceneGraph::Destroy(&object);
    }
}

// "SpreadTrailBatch_5" matches; the root's own "@BakedWeaponVfx" does not, because of its leading
// @.
bool WeaponVfxBatchObjectCleanup::IsBatchObject(std::string_view objectName) {
    return objectName.starts_with(BakedPrefix) || objectName.starts_with(SpreadTrailPrefix) ||
           objectName.starts_with(SpreadParticlePrefix);
}

// The root object itself stays in the scene, where BatchRoot can find it again by name.
void WeaponVfxBatchObjectCleanup::Reset() { S() = CleanupState{}; }

}  // namespace quorbit
