#pragma once
// What one frame of a baked weapon effect holds: its mesh draws in drawing order, and the capsule of the
// projectile body in that frame. Clip-local units, x along the direction of travel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

namespace quorbit {

// Which part of the effect a draw belongs to; only Glow and Accent stay once the body is hidden.
enum class BakedWeaponVfxColorRole : std::int32_t { Energy = 0, Core = 1, Glow = 2, Accent = 3 };

struct BakedWeaponVfxDraw {
    // Already placed in the clip's local space, its bounds recalculated; none when the draw stores no mesh.
    // Stored as {"_name", "_vertices", "_normals", "_uv": flat coordinate lists, "_colors": flat 8-bit RGBA
    // channels, "_subMeshes": [[i, j, k, …], …]}.
    std::shared_ptr<const engine::Mesh> Mesh;
    // Resource path of the material as authored, before grade colouring.
    std::string Material;
    std::int32_t SubMesh = 0;
    // Carried by the asset; the batch renderer sorts by the effect instance's order instead.
    std::int32_t SortingOrder = 0;
    BakedWeaponVfxColorRole ColorRole = BakedWeaponVfxColorRole::Energy;
    // Part of the projectile body, so it counts for the collision extent.
    bool AffectsProjectileCollision = false;

    static BakedWeaponVfxDraw FromJson(const nlohmann::json& json);
};

// A capsule along local x: its core segment runs from -Back to +Forward, its radius is HalfWidth.
struct BakedProjectileCollisionFrame {
    bool Valid = false;
    float Back = 0;
    float Forward = 0;
    float HalfWidth = 0;

    // The capsule spanning the body draws' boxes along x, with their half-height as radius; invalid
    // without a body draw that has a mesh.
    static BakedProjectileCollisionFrame From(const std::vector<BakedWeaponVfxDraw>& draws);
    static BakedProjectileCollisionFrame FromJson(const nlohmann::json& json);
};

struct BakedWeaponVfxFrame {
    std::vector<BakedWeaponVfxDraw> Draws;
    BakedProjectileCollisionFrame Collision;

    // The stored collision, else the one of the draws.
    static BakedWeaponVfxFrame FromJson(const nlohmann::json& json);
};

}  // namespace quorbit
