/*
 * Builds a frame from JSON: each draw reads its own mesh, and the frame then takes its stored
 * collision or derives one from the draws. That fallback works on mesh bounds, so the draws have
 * to be read, and their bounds computed, before it runs. Meshes are filled here and held as const
 * afterwards.
 */
#include "projectiles/visuals/BakedWeaponVfxClipFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {
namespace {

namespace F = ThemeAssetFields;

// Keeps the capsule's radius above zero when the body boxes lie flat on the x axis.
constexpr float MinHalfWidth = 0.001f;

// Cuts a flat list into groups of N, handing make a pointer to the first value of each. An
// incomplete group at the end is dropped: 7 numbers with N = 3 give 2 tuples.
template <typename T, std::size_t N, typename Make>
std::vector<T> Tuples(const std::vector<float>& flat, Make make) {
    std::vector<T> tuples;
    tuples.reserve(flat.size() / N);
    for (std::size_t i = 0; i + N <= flat.size(); i += N) tuples.push_back(make(&flat[i]));
    return tuples;
}

std::shared_ptr<const engine::Mesh> ReadMesh(const nlohmann::json& json) {
    auto mesh = std::make_shared<engine::Mesh>(F::Text(json, "_name"));
    const auto vector3 = [](const float* v) { return engine::Vector3{v[0], v[1], v[2]}; };
    mesh->SetVertices(Tuples<engine::Vector3, 3>(F::Floats(json, "_vertices"), vector3));
    mesh->SetNormals(Tuples<engine::Vector3, 3>(F::Floats(json, "_normals"), vector3));
    mesh->SetUv(Tuples<engine::Vector2, 2>(F::Floats(json, "_uv"), [](const float* v) {
        return engine::Vector2{v[0], v[1]};
    }));
    mesh->SetColors(Tuples<engine::Color32, 4>(F::Floats(json, "_colors"), [](const float* v) {
        // Clamped before the cast, since converting a float outside the range of the byte is
        // undefined; fractions are cut off, so 300 becomes 255 and 127.9 becomes 127.
        const auto channel = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)); };
        return engine::Color32{channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3])};
    }));
    if (const auto subMeshes = json.find("_subMeshes"); subMeshes != json.end() && subMeshes->is_array()) {
        for (std::size_t i = 0; i < subMeshes->size(); ++i) {
            std::vector<std::uint32_t> indices;
            // The sign is checked before the conversion to unsigned, where -1 would wrap to a huge
            // index.
            for (const nlohmann::json& index : (*subMeshes)[i])
                if (index.is_number_integer() && index.get<std::int64_t>() >= 0)
                    indices.push_back(index.get<std::uint32_t>());
            // The position in the stored array is the sub-mesh number, so an empty list still
            // takes its slot and later numbers do not move.
            mesh->SetTriangles(indices, static_cast<int>(i));
        }
    }
    // The collision fallback reads these bounds, so this must follow the vertices.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

BakedWeaponVfxDraw BakedWeaponVfxDraw::FromJson(const nlohmann::json& json) {
    BakedWeaponVfxDraw draw{.Material = F::Text(json, "_material"),
                            .SubMesh = F::Int(json, "_subMesh", 0),
                            .SortingOrder = F::Int(json, "_sortingOrder", 0),
                            .ColorRole = F::Enum(json, "_colorRole", BakedWeaponVfxColorRole::Energy),
                            .AffectsProjectileCollision = F::Bool(json, "_affectsProjectileCollision", false)};
    // Without a mesh object the pointer stays null, and the collision computation skips the draw.
    if (const auto mesh = json.find("_mesh"); mesh != json.end() && mesh->is_object())
        draw.Mesh = ReadMesh(*mesh);
    return draw;
}

// The round ends count towards the length, so the radius is taken off both sides. A box from x -2
// to 3 and y -0.5 to 0.5 gives radius 0.5, Back 1.5 and Forward 2.5, whose caps end at -2 and 3. A
// box shorter than it is high gets 0 for both when centred, leaving a circle.
BakedProjectileCollisionFrame BakedProjectileCollisionFrame::From(const std::vector<BakedWeaponVfxDraw>& draws) {
    // The limits start inverted so that the first box replaces them all.
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = minX;
    float maxY = maxX;
    bool any = false;
    for (const BakedWeaponVfxDraw& draw : draws) {
        if (!draw.AffectsProjectileCollision || !draw.Mesh) continue;
        const engine::Bounds& box = draw.Mesh->GetBounds();
        minX = std::min(minX, box.center.x - box.extents.x);
        maxX = std::max(maxX, box.center.x + box.extents.x);
        minY = std::min(minY, box.center.y - box.extents.y);
        maxY = std::max(maxY, box.center.y + box.extents.y);
        any = true;
    }
    if (!any) return {};
    // Measured from the x axis, not from the box's middle, because the capsule is centred on that
    // axis: y from 0.2 to 0.6 gives 0.6.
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
    // A stored object wins even when it is marked invalid; the draws are used only when no object
    // is stored.
    frame.Collision = collision != json.end() && collision->is_object()
                          ? BakedProjectileCollisionFrame::FromJson(*collision)
                          : BakedProjectileCollisionFrame::From(frame.Draws);
    return frame;
}

}  // namespace quorbit
