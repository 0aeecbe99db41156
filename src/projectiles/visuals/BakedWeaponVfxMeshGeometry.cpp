/*
 * Copies one sub-mesh's triangles and the whole mesh's vertex arrays into vectors of their own; a
 * null mesh gives empty lists, which a layer group's Append skips.
 */
#include "projectiles/visuals/BakedWeaponVfxMeshGeometry.h"

namespace quorbit {

BakedWeaponVfxMeshGeometry BakedWeaponVfxMeshGeometry::From(const engine::Mesh* mesh, int subMesh) {
    if (!mesh) return {};
    const auto copy = [](auto span) { return std::vector(span.begin(), span.end()); };
    return {.Vertices = copy(mesh->Vertices()),
            .Normals = copy(mesh->Normals()),
            .Colors = copy(mesh->Colors()),
            .Uv = copy(mesh->Uv()),
            .Indices = copy(mesh->Triangles(subMesh))};
}

}  // namespace quorbit
