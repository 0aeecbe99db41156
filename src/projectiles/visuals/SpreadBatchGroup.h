#pragma once
// One shared mesh of the spread batch: the ribbons, or the particle squares, of every pellet drawing with
// one material at one sorting order.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/ui/Material.h"
#include "projectiles/visuals/SpreadPelletTrail.h"
#include "projectiles/visuals/WeaponVfxBatchMesh.h"

namespace quorbit {

struct SpreadBatchKey {
    std::shared_ptr<engine::Material> Material;  // the same object, not an equal copy
    int SortingOrder = 0;
    bool Particles = false;
    bool operator==(const SpreadBatchKey&) const = default;
};

struct SpreadBatchKeyHash {
    std::size_t operator()(const SpreadBatchKey& key) const;
};

class SpreadBatchGroup {
public:
    static constexpr std::size_t VertexCapacity = 8192;
    static constexpr std::size_t IndexCapacity = 12288;

    // Named "SpreadTrailBatch_{order}" or "SpreadParticleBatch_{order}", on the "VFX" layer.
    explicit SpreadBatchGroup(const SpreadBatchKey& key);

    // The pellet's two strands as ribbons, or its points as squares, by the group's kind.
    void Add(const SpreadPelletTrail& trail);
    WeaponVfxBatchMesh& Mesh() { return mesh_; }

    // Each strand a ribbon of two vertices a point, narrowing and fading with the point's age.
    static void AppendRibbons(const SpreadPelletTrail& trail, WeaponVfxMeshLists& lists);
    // A square a point, shrinking and fading with its age; gone once it is narrower than 1e-4.
    static void AppendParticles(const SpreadPelletTrail& trail, WeaponVfxMeshLists& lists);

private:

    bool particles_;
    WeaponVfxBatchMesh mesh_;
};

}  // namespace quorbit
