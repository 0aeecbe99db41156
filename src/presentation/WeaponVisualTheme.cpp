/*
 * Builds the theme from JSON by loading its one field, the sprite atlas it shares.
 */
#include "presentation/WeaponVisualTheme.h"

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

WeaponVisualTheme WeaponVisualTheme::FromJson(const nlohmann::json& json) {
    WeaponVisualTheme theme;
    theme.atlas_ = ThemeAssetFields::Atlas(json, "_atlas");
    return theme;
}

}  // namespace quorbit
