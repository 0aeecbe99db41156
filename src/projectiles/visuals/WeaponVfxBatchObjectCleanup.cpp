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
    if (!state.root) state.root = engine::GameObject::Find(BatchRootName);
    if (!state.root) state.root = &engine::GameObject::Create(std::string(BatchRootName));
    engine::GameObject& root = *state.root;
    if (!root.GetComponent<BakedWeaponVfxBatchDriver>()) root.AddComponent<BakedWeaponVfxBatchDriver>();
    root.SetParent(nullptr, false);
    engine::Transform& transform = root.GetTransform();
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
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

bool WeaponVfxBatchObjectCleanup::IsBatchObject(std::string_view objectName) {
    return objectName.starts_with(BakedPrefix) || objectName.starts_with(SpreadTrailPrefix) ||
           objectName.starts_with(SpreadParticlePrefix);
}

void WeaponVfxBatchObjectCleanup::Reset() { S() = CleanupState{}; }

}  // namespace quorbit
