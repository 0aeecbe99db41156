/*
 * Merges many small meshes into one shared set of vertex and index lists, so that draws with an
 * equal key can go out as one mesh. The group's constructor turns its key into the settings of the
 * batch mesh, and Append then bakes each geometry's matrix into the vertices it adds. The lists
 * only grow here; nothing in this code empties them or checks them against the capacities.
 */
#include "projectiles/visuals/BakedWeaponVfxLayerGroup.h"

#include <functional>

namespace quorbit {
namespace {

constexpr engine::Vector3 MissingNormal{0, 0, -1};

// A key without a material still gets a name; it just ends in the underscore, as in
// "BakedVfx_Fx_5_".
WeaponVfxBatchMeshSettings SettingsOf(const BakedWeaponVfxLayerDrawKey& key) {
    const std::string materialName = key.Material ? key.Material->Name() : std::string();
    return {.Name = "BakedVfx_" + key.SortingLayerName + "_" + std::to_string(key.SortingOrder) + "_" + materialName,
            .Material = key.Material,
            .SortingLayerName = key.SortingLayerName,
            .SortingOrder = key.SortingOrder,
            .VertexCapacity = BakedWeaponVfxLayerGroup::VertexCapacity,
            .IndexCapacity = BakedWeaponVfxLayerGroup::IndexCapacity};
}

}  // namespace

std::size_t BakedWeaponVfxLayerDrawKeyHash::operator()(const BakedWeaponVfxLayerDrawKey& key) const {
    // The material is hashed by address because key equality compares the pointers too, so equal
    // keys get equal hashes.
    std::size_t hash = std::hash<const engine::Material*>{}(key.Material.get());
    hash = hash * 31 + std::hash<std::string>{}(key.SortingLayerName);
    return hash * 31 + std::hash<int>{}(key.SortingOrder);
}

BakedWeaponVfxLayerGroup::BakedWeaponVfxLayerGroup(const BakedWeaponVfxLayerDrawKey& key) : mesh_(SettingsOf(key)) {}

void BakedWeaponVfxLayerGroup::Append(const BakedWeaponVfxMeshGeometry& geometry, const engine::Matrix4x4& matrix,
                                      WeaponVfxMeshLists& lists) {
    if (geometry.Vertices.empty() || geometry.Indices.empty()) return;
    const std::size_t count = geometry.Vertices.size();
    // An array shorter than the vertices counts as missing.
    const bool normals = geometry.Normals.size() >= count;
    const bool colors = geometry.Colors.size() >= count;
    const bool uv = geometry.Uv.size() >= count;
    // Taken before the loop adds anything: with 4 vertices already in the list, index 2 of this
    // geometry becomes 6.
    const auto base = static_cast<std::uint32_t>(lists.Vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        lists.Vertices.push_back(matrix.MultiplyPoint3x4(geometry.Vertices[i]));
        const engine::Vector3 normal = matrix.MultiplyVector(normals ? geometry.Normals[i] : MissingNormal);
        // A matrix that flattens an axis can shrink a normal to nothing, and dividing by that
        // length would give infinities or NaN.
        const float length = normal.Magnitude();
        lists.Normals.push_back(length > 0.00001f ? normal / length : engine::Vector3::Zero());
        lists.Colors.push_back(colors ? geometry.Colors[i] : engine::Color32::White());
        lists.Uv.push_back(uv ? geometry.Uv[i] : engine::Vector2::Zero());
    }
    for (const std::uint32_t index : geometry.Indices) lists.Indices.push_back(base + index);
}

}  // namespace quorbit
