#pragma once
// Vertex arrays and triangle indices as a pass builds them, or as they are read from a mesh, before they go to a
// mesh as one sub-mesh.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace quorbit {

struct WeaponVfxMeshLists {
    std::vector<engine::Vector3> Vertices;
    // Left empty by batches that draw without lighting.
    std::vector<engine::Vector3> Normals;
    std::vector<engine::Color32> Colors;
    std::vector<engine::Vector2> Uv;
    std::vector<std::uint32_t> Indices;

    // The mesh's arrays and the sub-mesh's triangles (none for an index out of range); empty for no mesh.
    static WeaponVfxMeshLists From(const engine::Mesh* mesh, int subMesh);

    void Reserve(std::size_t vertices, std::size_t indices);
    void Clear();
    // At least one triangle.
    bool HasTriangles() const { return !Vertices.empty() && !Indices.empty(); }
    // Empties the mesh and, with a triangle, gives it the lists with recalculated bounds.
    void ApplyTo(engine::Mesh& mesh) const;
};

}  // namespace quorbit
