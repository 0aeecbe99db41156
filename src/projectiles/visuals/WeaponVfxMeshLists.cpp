/*
 * Moves vertex data between staging lists and a mesh, keeping the lists' storage between passes.
 */
#include "projectiles/visuals/WeaponVfxMeshLists.h"

namespace quorbit {

void WeaponVfxMeshLists::Reserve(std::size_t vertices, std::size_t indices) {
    Vertices.reserve(vertices);
    Normals.reserve(vertices);
    Colors.reserve(vertices);
    Uv.reserve(vertices);
    Indices.reserve(indices);
}

// Vectors keep their capacity when cleared, so the next pass refills them without allocating until
// it outgrows it.
void WeaponVfxMeshLists::Clear() {
    Vertices.clear();
    Normals.clear();
    Colors.clear();
    Uv.clear();
    Indices.clear();
}

void WeaponVfxMeshLists::ApplyTo(engine::Mesh& mesh) const {
    // Emptied even when nothing follows, so old triangles do not linger.
    mesh.Clear();
    if (!HasTriangles()) return;
    mesh.SetVertices(Vertices);
    mesh.SetNormals(Normals);
    mesh.SetColors(Colors);
    mesh.SetUv(Uv);
    mesh.SetTriangles(Indices, 0);
    mesh.RecalculateBounds();
}

WeaponVfxMeshLists WeaponVfxMeshLists::From(const engine::Mesh* mesh, int subMesh) {
    if (!mesh) return {};
    // Copies, so the lists stay valid when the mesh changes.
    const auto copy = [](auto span) { return std::vector(span.begin(), span.end()); };
    return {.Vertices = copy(mesh->Vertices()),
            .Normals = copy(mesh->Normals()),
            .Colors = copy(mesh->Colors()),
            .Uv = copy(mesh->Uv()),
            .Indices = copy(mesh->Triangles(subMesh))};
}

}  // namespace quorbit
