#include "projectiles/visuals/BakedWeaponVfxClipFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/presentation/ThemeAssetFields.h"

namespace quorbit {
namespace {

namespace F = ThemeAssetFields;

constexpr float MinHalfWidth = 0.001f;

}  // namespace

engine::Bounds BakedWeaponVfxMesh::LocalBounds() const {
    if (Vertices.empty()) return {};
    engine::Bounds bounds{Vertices.front(), {}};
    for (const engine::Vector3& vertex : Vertices) bounds = bounds.Encapsulate(vertex);
    return bounds;
}

BakedWeaponVfxMesh BakedWeaponVfxMesh::FromJson(const nlohmann::json& json) {
    BakedWeaponVfxMesh mesh{.Name = F::Text(json, "_name")};
    const std::vector<float> coordinates = F::Floats(json, "_vertices");
    for (std::size_t i = 0; i + 2 < coordinates.size(); i += 3)
        mesh.Vertices.push_back({coordinates[i], coordinates[i + 1], coordinates[i + 2]});
    return mesh;
}

BakedWeaponVfxDraw BakedWeaponVfxDraw::FromJson(const nlohmann::json& json) {
    BakedWeaponVfxDraw draw{.Material = F::Text(json, "_material"),
                            .SubMesh = F::Int(json, "_subMesh", 0),
                            .SortingOrder = F::Int(json, "_sortingOrder", 0),
                            .ColorRole = F::Enum(json, "_colorRole", BakedWeaponVfxColorRole::Energy),
                            .AffectsProjectileCollision = F::Bool(json, "_affectsProjectileCollision", false)};
    if (const auto mesh = json.find("_mesh"); mesh != json.end() && mesh->is_object())
        draw.Mesh = BakedWeaponVfxMesh::FromJson(*mesh);
    return draw;
}

BakedProjectileCollisionFrame BakedProjectileCollisionFrame::From(const std::vector<BakedWeaponVfxDraw>& draws) {
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = minX;
    float maxY = maxX;
    bool any = false;
    for (const BakedWeaponVfxDraw& draw : draws) {
        if (!draw.AffectsProjectileCollision || !draw.Mesh) continue;
        const engine::Bounds box = draw.Mesh->LocalBounds();
        minX = std::min(minX, box.center.x - box.extents.x);
        maxX = std::max(maxX, box.center.x + box.extents.x);
        minY = std::min(minY, box.center.y - box.extents.y);
        maxY = std::max(maxY, box.center.y + box.extents.y);
        any = true;
    }
    if (!any) return {};
    const float halfWidth = std::max({std::abs(minY), std::abs(maxY), MinHalfWidth});
    return {.Valid = true,
            .Back = std::max(0.0f, -minX - halfWidth),
            .Forward = std::max(0.0f, maxX - halfWidth),
            .HalfWidth = halfWidth};
}

BakedProjectileCollisionFrame BakedProjectileCollisionFrame::FromJson(const nlohmann::json& json) {
    return {.Valid = F::Bool(json, "_valid", false),
            .Back = F::Float(json, "_back", 0),
            .Forward = F::Float(json, "_forward", 0),
            .HalfWidth = F::Float(json, "_halfWidth", 0)};
}

BakedWeaponVfxFrame BakedWeaponVfxFrame::FromJson(const nlohmann::json& json) {
    BakedWeaponVfxFrame frame{.Draws = F::Records<BakedWeaponVfxDraw>(json, "_draws", &BakedWeaponVfxDraw::FromJson)};
    const auto collision = json.find("_collision");
    frame.Collision = collision != json.end() && collision->is_object()
                          ? BakedProjectileCollisionFrame::FromJson(*collision)
                          : BakedProjectileCollisionFrame::From(frame.Draws);
    return frame;
}

}  // namespace quorbit
