/*
 * Owns a mesh and the scene object that shows it. A pass calls Begin, fills Lists, then calls
 * Apply. The object may vanish with its scene, so Apply and Clear first test Valid.
 */
#include "projectiles/visuals/WeaponVfxBatchMesh.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "projectiles/visuals/WeaponVfxBatchObjectCleanup.h"

namespace quorbit {

WeaponVfxBatchMesh::WeaponVfxBatchMesh(const WeaponVfxBatchMeshSettings& settings)
    : mesh_(std::make_shared<engine::Mesh>(settings.Name)) {
    Lists.Reserve(settings.VertexCapacity, settings.IndexCapacity);
    mesh_->MarkDynamic();

    engine::GameObject& object = engine::GameObject::Create(settings.Name, &WeaponVfxBatchObjectCleanup::BatchRoot());
    object.AddComponent<engine::MeshFilter>().sharedMesh = mesh_;
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(settings.Material);
    renderer.sortingLayerName = settings.SortingLayerName;
    renderer.sortingOrder = settings.SortingOrder;
    renderer.shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer.receiveShadows = false;
    renderer.lightProbeUsage = engine::ProbeUsage::Off;
    renderer.reflectionProbeUsage = engine::ProbeUsage::Off;
    // Stays off until Apply finds a triangle to show.
    renderer.SetEnabled(false);
    renderer_ = &renderer;
}

bool WeaponVfxBatchMesh::Valid() const { return mesh_ && renderer_; }

void WeaponVfxBatchMesh::Begin() { Lists.Clear(); }

void WeaponVfxBatchMesh::Apply() {
    if (!Valid()) return;
    renderer_->SetEnabled(Lists.HasTriangles());
    Lists.ApplyTo(*mesh_);
}

void WeaponVfxBatchMesh::Clear() {
    if (!Valid()) return;
    Begin();
    mesh_->Clear();
    renderer_->SetEnabled(false);
}

void WeaponVfxBatchMesh::Dispose() {
    // Clear needs both mesh and renderer, so it runs before they are let go.
    Clear();
    mesh_.reset();
    // The renderer may already be gone while the mesh was still held; a second Dispose also finds
    // null here and destroys nothing.
    if (engine::MeshRenderer* renderer = renderer_.Get()) engine::SceneGraph::Destroy(&renderer->GetGameObject());
    renderer_ = {};
}

}  // namespace quorbit
