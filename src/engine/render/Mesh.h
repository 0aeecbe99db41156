#pragma once
// Geometry a mesh renderer draws: vertices with normals, 8-bit colours and one uv channel, and sub-meshes
// of 32-bit triangle indices. Headless: nothing is uploaded, the arrays are kept for whoever reads them.
// Setting an array reuses the one held, so a mesh rewritten every frame stops allocating once it is large
// enough.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Empties every array and sub-mesh; the bounds become zero.
    void Clear();

    std::span<const Vector3> Vertices() const { return vertices_; }
    void SetVertices(std::span<const Vector3> vertices) { vertices_.assign(vertices.begin(), vertices.end()); }
    std::span<const Vector3> Normals() const { return normals_; }
    void SetNormals(std::span<const Vector3> normals) { normals_.assign(normals.begin(), normals.end()); }
    std::span<const Color32> Colors() const { return colors_; }
    void SetColors(std::span<const Color32> colors) { colors_.assign(colors.begin(), colors.end()); }
    // Texture coordinates, channel 0.
    std::span<const Vector2> Uv() const { return uv_; }
    void SetUv(std::span<const Vector2> uv) { uv_.assign(uv.begin(), uv.end()); }

    int SubMeshCount() const { return subMeshCount_; }
    // Sets the sub-mesh's triangle indices, adding sub-meshes up to it when needed.
    void SetTriangles(std::span<const std::uint32_t> indices, int subMesh);
    // The sub-mesh's triangle indices; empty out of range.
    std::span<const std::uint32_t> Triangles(int subMesh) const;

    // The vertices' box, as last recalculated.
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();

    // Rewritten often (every frame); kept as a hint only.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uv_;
    // Lists past the count are kept, emptied, so that refilled sub-meshes reuse them.
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    int subMeshCount_ = 0;
    Bounds bounds_;
    bool dynamic_ = false;
};

}  // namespace engine
