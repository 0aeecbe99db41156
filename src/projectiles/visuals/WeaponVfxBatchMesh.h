#pragma once
// One merged dynamic mesh of an effect batch: its own scene object under the batch root with a mesh filter
// and a mesh renderer, and the staging lists a pass fills before it hands them to the mesh. The lists are
// reserved once and reused every frame.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Material.h"
#include "projectiles/visuals/WeaponVfxMeshLists.h"

namespace quorbit {

struct WeaponVfxBatchMeshSettings {
    // Names both the scene object and its mesh.
    std::string Name;
    std::shared_ptr<engine::Material> Material;
    std::string SortingLayerName;
    int SortingOrder = 0;
    std::size_t VertexCapacity = 0;
    std::size_t IndexCapacity = 0;
};

class WeaponVfxBatchMesh {
public:
    // Creates the object under the batch root with its renderer switched off.
    explicit WeaponVfxBatchMesh(const WeaponVfxBatchMeshSettings& settings);

    WeaponVfxMeshLists Lists;

    // Both the renderer and the mesh still exist (a scene unload takes the renderer's object).
    bool Valid() const;
    // Empties the staging lists.
    void Begin();
    // Hands the lists to the mesh as one sub-mesh; the renderer is on only when there is a triangle.
    void Apply();
    // When valid: the lists and the mesh emptied, the renderer off.
    void Clear();
    // Clears, then lets the mesh go and destroys the object.
    void Dispose();

    const engine::Mesh* GetMesh() const { return mesh_.get(); }
    engine::MeshRenderer* Renderer() const { return renderer_.Get(); }

private:
    std::shared_ptr<engine::Mesh> mesh_;
    engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace quorbit
