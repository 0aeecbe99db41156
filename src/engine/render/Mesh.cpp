/*
 * Stores and clears the mesh's arrays and derives its box from the vertices. The box changes only
 * in Clear and RecalculateBounds, so recalculate it after setting vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    // Each list is emptied instead of removed, which keeps its memory for the next fill.
    for (std::vector<std::uint32_t>& indices : subMeshes_) indices.clear();
    subMeshCount_ = 0;
    bounds_ = {};
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= static_cast<int>(subMeshes_.size())) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    // With a count of 1, setting sub-mesh 3 leaves 1 and 2 empty and makes the count 4.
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
    // Starting from a vertex, not from zero, keeps the origin out of the box.
    Vector3 min = vertices_.front();
    Vector3 max = min;
    for (const Vector3& v : vertices_) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
    bounds_ = Bounds::MinMax(min, max);
}

}  // namespace engine
