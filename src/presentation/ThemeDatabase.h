#pragma once
// The look of a combat field: the five theme assets, loaded once on first access through the shared
// resource loader, and the sprite atlases. A missing asset or atlas is no error; each accessor then gives
// none or its built-in default. Process-wide and never cleared by the game; tests reset it through the
// statics registry. Main thread only.

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "presentation/PlayerVisualTheme.h"
#include "presentation/StageLayoutPreset.h"
#include "presentation/TargetTheme.h"
#include "presentation/WeaponVfxTuning.h"
#include "presentation/WeaponVisualTheme.h"

namespace quorbit {

class ThemeDatabase {
public:
    ThemeDatabase() = delete;

    static constexpr const char* StageLayoutPath = "Config/StageLayout";
    static constexpr const char* WeaponVisualThemePath = "Config/WeaponVisualTheme";
    static constexpr const char* PlayerVisualThemePath = "Config/PlayerVisualTheme";
    static constexpr const char* WeaponVfxTuningPath = "Config/WeaponVfxTuning";
    static constexpr const char* TargetThemePath = "Config/TargetTheme";
    static constexpr const char* WeaponAtlasPath = "Atlases/Weapon";
    static constexpr const char* MonsterAtlasPath = "Atlases/Monster";
    static constexpr const char* CharacterAtlasPath = "Atlases/Character";

    // Loads the five assets the first time; a miss stays a miss until Reload.
    static void EnsureLoaded();
    // Forgets the assets and atlases, so the next access loads them again.
    static void Reload();

    // Each is none without its asset.
    static const quorbit::StageLayoutPreset* StageLayout();
    static const quorbit::PlayerVisualTheme* PlayerVisuals();
    static const quorbit::WeaponVfxTuning* WeaponVfxTuning();
    // The theme's atlas when it has one, else the one at the fallback path (asked for again after a miss).
    static const engine::SpriteAtlas* WeaponAtlas();
    static const engine::SpriteAtlas* MonsterAtlas();
    // Only ever the one at its path.
    static const engine::SpriteAtlas* CharacterAtlas();

    // 3 without a target theme, else the theme's (at least 1).
    static int TargetVariantCount();
    // "BG" without a target theme, else the theme's ("Enemy" when it stores a blank one).
    static std::string TargetSpritePrefix();
    // "F" without a target theme, else the theme's.
    static std::string TargetVariantPrefix();
};

}  // namespace quorbit
