#pragma once
// The settings of one path trail a baked weapon effect draws behind the projectile; the projectile
// visual applies them to its trail renderers.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace quorbit {

// How the trail faces: towards the camera, or along the transform's z axis.
enum class BakedWeaponVfxTrailAlignment : std::int32_t { View = 0, TransformZ = 1 };
// How the texture runs along the trail.
enum class BakedWeaponVfxTrailTextureMode : std::int32_t {
    Stretch = 0,
    Tile = 1,
    DistributePerSegment = 2,
    RepeatPerSegment = 3,
};

// A point of a curve or gradient over the trail's length, 0 at the head and 1 at the tail.
struct BakedWeaponVfxWidthKey {
    float Time = 0;
    float Value = 0;
};
struct BakedWeaponVfxColorKey {
    float Time = 0;
    engine::Color Color;
};

struct BakedWeaponVfxTrail {
    // Resource path; none when blank.
    std::string Material;
    // Clip-local units.
    engine::Vector3 LocalPosition;
    std::int32_t SortingOrder = 0;
    // Trail length, seconds.
    float Time = 0;
    float WidthMultiplier = 0;
    float MinVertexDistance = 0;
    std::vector<BakedWeaponVfxWidthKey> WidthCurve;
    std::vector<BakedWeaponVfxColorKey> ColorGradient;
    BakedWeaponVfxTrailAlignment Alignment = BakedWeaponVfxTrailAlignment::View;
    BakedWeaponVfxTrailTextureMode TextureMode = BakedWeaponVfxTrailTextureMode::Stretch;
    std::int32_t NumCornerVertices = 0;
    std::int32_t NumCapVertices = 0;

    // A material, a positive time and a positive width; the default trail is not.
    bool Valid() const;
    // Curve and gradient keys are stored as {"_time", "_value"} and {"_time", "_color"}.
    static BakedWeaponVfxTrail FromJson(const nlohmann::json& json);
};

}  // namespace quorbit
