#pragma once
// The arrays of one (mesh, sub-mesh) pair of a baked clip, copied from the mesh once and shared by every
// batch group that draws it.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/render/Mesh.h"
#include "projectiles/visuals/WeaponVfxMeshLists.h"

namespace quorbit {

using BakedWeaponVfxMeshGeometry = WeaponVfxMeshLists;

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

}  // namespace quorbit
