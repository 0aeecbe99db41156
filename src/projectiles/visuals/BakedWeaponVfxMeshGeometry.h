#pragma once
// The arrays of one (mesh, sub-mesh) pair of a baked clip, copied from the mesh once and shared by every
// batch group that draws it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace quorbit {

struct BakedWeaponVfxMeshGeometryKey {
    // Held, so that no other mesh can take its address while the cache keeps it.
    std::shared_ptr<const engine::Mesh> Mesh;
    int SubMesh = 0;
    bool operator==(const BakedWeaponVfxMeshGeometryKey&) const = default;
};

struct BakedWeaponVfxMeshGeometryKeyHash {
    std::size_t operator()(const BakedWeaponVfxMeshGeometryKey& key) const {
        return std::hash<const engine::Mesh*>{}(key.Mesh.get()) * 31 + std::hash<int>{}(key.SubMesh);
    }
};

struct BakedWeaponVfxMeshGeometry {
    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector3> Normals;
    std::vector<engine::Color32> Colors;
    std::vector<engine::Vector2> Uv;
    // The sub-mesh's triangles; empty for an index out of range.
    std::vector<std::uint32_t> Indices;

    // Empty arrays for no mesh.
    static BakedWeaponVfxMeshGeometry From(const engine::Mesh* mesh, int subMesh);
};

}  // namespace quorbit
