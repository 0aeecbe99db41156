#pragma once
// One merged mesh of the baked effect batch: every draw of every effect in play that uses one graded material
// on one sorting layer and order.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/ui/Material.h"
#include "projectiles/visuals/BakedWeaponVfxMeshGeometry.h"
#include "projectiles/visuals/WeaponVfxBatchMesh.h"

namespace quorbit {

struct BakedWeaponVfxLayerDrawKey {
    std::shared_ptr<engine::Material> Material;  // the same object, not an equal copy
    std::string SortingLayerName;
    int SortingOrder = 0;
    bool operator==(const BakedWeaponVfxLayerDrawKey&) const = default;
};

struct BakedWeaponVfxLayerDrawKeyHash {
    std::size_t operator()(const BakedWeaponVfxLayerDrawKey& key) const;
};

class BakedWeaponVfxLayerGroup {
public:
    static constexpr std::size_t VertexCapacity = 1024;
    static constexpr std::size_t IndexCapacity = 1536;

    // Named "BakedVfx_{layer}_{order}_{material}".
    explicit BakedWeaponVfxLayerGroup(const BakedWeaponVfxLayerDrawKey& key);

    void Add(const BakedWeaponVfxMeshGeometry& geometry, const engine::Matrix4x4& matrix) {
        Append(geometry, matrix, mesh_.Lists);
    }
    WeaponVfxBatchMesh& Mesh() { return mesh_; }

    // The geometry placed by the matrix, its indices after the vertices already there, normals turned and
    // of unit length; nothing for a geometry without vertices or triangles.
    static void Append(const BakedWeaponVfxMeshGeometry& geometry, const engine::Matrix4x4& matrix,
                       WeaponVfxMeshLists& lists);

private:
    WeaponVfxBatchMesh mesh_;
};

}  // namespace quorbit
