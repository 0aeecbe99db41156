/*
 * Builds a weapon theme from JSON by reading its "_atlas" entry into the theme's atlas.
 */
#include "actors/presentation/WeaponVisualTheme.h"

#include "actors/presentation/ThemeAssetFields.h"

namespace quorbit {

WeaponVisualTheme WeaponVisualTheme::FromJson(const nlohmann::json& json) {
    WeaponVisualTheme theme;
    theme.atlas_ = ThemeAssetFields::Atlas(json, "_atlas");
    return theme;
}

}  // namespace quorbit
