/*
 * Reads a path trail, with its width and colour keys, from a clip's JSON, and decides whether it
 * can be used. The fallbacks matter to that decision: an absent lifetime or width becomes 0, so an
 * incomplete record loads normally but does not count as valid.
 */
#include "projectiles/visuals/BakedWeaponVfxClipTrail.h"

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {
namespace {

namespace F = ThemeAssetFields;

BakedWeaponVfxWidthKey WidthKeyOf(const nlohmann::json& json) {
    return {.Time = F::Float(json, "_time", 0), .Value = F::Float(json, "_value", 0)};
}

BakedWeaponVfxColorKey ColorKeyOf(const nlohmann::json& json) {
    // White is the fallback, so a key without a colour leaves a multiplied tint unchanged.
    return {.Time = F::Float(json, "_time", 0), .Color = F::Color(json, "_color", engine::Color::White())};
}

}  // namespace

// All three are needed: a material that is not blank, and a lifetime and width above zero. Empty
// width or colour keys do not make a trail invalid.
bool BakedWeaponVfxTrail::Valid() const { return !F::IsBlank(Material) && Time > 0 && WidthMultiplier > 0; }

BakedWeaponVfxTrail BakedWeaponVfxTrail::FromJson(const nlohmann::json& json) {
    return {
        .Material = F::Text(json, "_material"),
        .LocalPosition = F::Vector3(json, "_localPosition", {}),
        .SortingOrder = F::Int(json, "_sortingOrder", 0),
        .Time = F::Float(json, "_time", 0),
        .WidthMultiplier = F::Float(json, "_widthMultiplier", 0),
        .MinVertexDistance = F::Float(json, "_minVertexDistance", 0),
        .WidthCurve = F::Records<BakedWeaponVfxWidthKey>(json, "_widthCurve", &WidthKeyOf),
        .ColorGradient = F::Records<BakedWeaponVfxColorKey>(json, "_colorGradient", &ColorKeyOf),
        .Alignment = F::Enum(json, "_alignment", BakedWeaponVfxTrailAlignment::View),
        .TextureMode = F::Enum(json, "_textureMode", BakedWeaponVfxTrailTextureMode::Stretch),
        .NumCornerVertices = F::Int(json, "_numCornerVertices", 0),
        .NumCapVertices = F::Int(json, "_numCapVertices", 0),
    };
}

}  // namespace quorbit
