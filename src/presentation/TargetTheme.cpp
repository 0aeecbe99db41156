/*
 * Reads the theme over the field defaults and applies fallbacks in the getters, where a blank
 * prefix gives way to a fixed one and a count of -2 reads as 1.
 */
#include "presentation/TargetTheme.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"

namespace quorbit {

namespace F = ThemeAssetFields;

TargetTheme TargetTheme::FromJson(const nlohmann::json& json) {
    TargetTheme theme;
    theme.monsterAtlas_ = F::Atlas(json, "_monsterAtlas");
    // The key test keeps the default when the key is absent; a blank value is stored and replaced
    // only on reading.
    if (json.contains("_targetSpritePrefix")) theme.targetSpritePrefix_ = F::Text(json, "_targetSpritePrefix");
    if (json.contains("_targetVariantPrefix")) theme.targetVariantPrefix_ = F::Text(json, "_targetVariantPrefix");
    theme.targetVariantCount_ = F::Int(json, "_targetVariantCount", theme.targetVariantCount_);
    return theme;
}

std::string TargetTheme::TargetSpritePrefix() const {
    return F::IsBlank(targetSpritePrefix_) ? "Enemy" : targetSpritePrefix_;
}

std::string TargetTheme::TargetVariantPrefix() const {
    return F::IsBlank(targetVariantPrefix_) ? "F" : targetVariantPrefix_;
}

int TargetTheme::TargetVariantCount() const { return std::max(1, targetVariantCount_); }

}  // namespace quorbit
