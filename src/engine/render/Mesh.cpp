#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    for (std::vector<std::uint32_t>& indices : subMeshes_) indices.clear();
    subMeshCount_ = 0;
    bounds_ = {};
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= static_cast<int>(subMeshes_.size())) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    for (int i = subMeshCount_; i < subMesh; ++i) subMeshes_[static_cast<std::size_t>(i)].clear();
    subMeshCount_ = std::max(subMeshCount_, subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)].assign(indices.begin(), indices.end());
}

std::span<const std::uint32_t> Mesh::Triangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return {};
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Bounds bounds{vertices_.front(), {}};
    for (const Vector3& vertex : vertices_) bounds = bounds.Encapsulate(vertex);
    bounds_ = bounds;
}

}  // namespace engine
