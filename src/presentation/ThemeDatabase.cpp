/*
 * Fills one process-wide State with the theme assets and answers the accessors from it. They all
 * go through Loaded(), which runs EnsureLoaded() first, so no caller has to load anything
 * beforehand. Weapon and monster atlases come from their theme when it carries one; otherwise they
 * come, like the character atlas, from a slot in State that is filled on demand. The pointers
 * returned are borrowed from the State, so fetch them again after Reload.
 */
#include "presentation/ThemeDatabase.h"

#include "core/resources/JsonRecordLoader.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

// The flag is separate from the assets because a null asset cannot tell "not loaded yet" from
// "looked for and missing".
struct State {
    bool loaded = false;
    Asset<StageLayoutPreset> stageLayout;
    Asset<WeaponVisualTheme> weaponVisuals;
    Asset<PlayerVisualTheme> playerVisuals;
    Asset<quorbit::WeaponVfxTuning> weaponVfxTuning;
    Asset<TargetTheme> targets;
    Asset<engine::SpriteAtlas> weaponAtlas;
    Asset<engine::SpriteAtlas> monsterAtlas;
    Asset<engine::SpriteAtlas> characterAtlas;
};

State& Raw() {
    static State state;
    return state;
}

State& Loaded() {
    ThemeDatabase::EnsureLoaded();
    return Raw();
}

// The held atlas, else the one at the path; a miss is asked for again next time (the loader remembers it).
const engine::SpriteAtlas* FallbackAtlas(Asset<engine::SpriteAtlas>& held, const char* path) {
    if (!held) held = ResourceManager::GetShared<engine::SpriteAtlas>(path);
    return held.get();
}

ENGINE_REGISTER_STATICS(Game, &ThemeDatabase::Reload);

}  // namespace

void ThemeDatabase::EnsureLoaded() {
    State& state = Raw();
    if (state.loaded) return;
    // Set before the loads, so a missing asset does not start another round of loading on the next
    // access, and a nested call returns at once.
    state.loaded = true;
    ResourceManager& resources = ResourceManager::SharedResources();
    state.stageLayout = resources.Get<StageLayoutPreset>(StageLayoutPath);
    state.weaponVisuals = resources.Get<WeaponVisualTheme>(WeaponVisualThemePath);
    state.playerVisuals = resources.Get<PlayerVisualTheme>(PlayerVisualThemePath);
    state.weaponVfxTuning = resources.Get<quorbit::WeaponVfxTuning>(WeaponVfxTuningPath);
    state.targets = resources.Get<TargetTheme>(TargetThemePath);
}

// Flag, assets and fallback atlases go together; clearing the assets but keeping the flag would
// leave them null for good.
void ThemeDatabase::Reload() { Raw() = State{}; }

const StageLayoutPreset* ThemeDatabase::StageLayout() { return Loaded().stageLayout.get(); }

const PlayerVisualTheme* ThemeDatabase::PlayerVisuals() { return Loaded().playerVisuals.get(); }

const quorbit::WeaponVfxTuning* ThemeDatabase::WeaponVfxTuning() { return Loaded().weaponVfxTuning.get(); }

const engine::SpriteAtlas* ThemeDatabase::WeaponAtlas() {
    State& state = Loaded();
    // The theme's atlas is not copied into the fallback slot, which stays empty as long as the
    // theme supplies one.
    if (state.weaponVisuals && state.weaponVisuals->Atlas()) return state.weaponVisuals->Atlas().get();
    return FallbackAtlas(state.weaponAtlas, WeaponAtlasPath);
}

const engine::SpriteAtlas* ThemeDatabase::MonsterAtlas() {
    State& state = Loaded();
    if (state.targets && state.targets->MonsterAtlas()) return state.targets->MonsterAtlas().get();
    return FallbackAtlas(state.monsterAtlas, MonsterAtlasPath);
}

const engine::SpriteAtlas* ThemeDatabase::CharacterAtlas() {
    return FallbackAtlas(Loaded().characterAtlas, CharacterAtlasPath);
}

int ThemeDatabase::TargetVariantCount() {
    const State& state = Loaded();
    // The resolver caps variant numbers at this count, so without a theme variant 5 is drawn as
    // variant 3.
    return state.targets ? state.targets->TargetVariantCount() : 3;
}

std::string ThemeDatabase::TargetSpritePrefix() {
    const State& state = Loaded();
    return state.targets ? state.targets->TargetSpritePrefix() : "BG";
}

std::string ThemeDatabase::TargetVariantPrefix() {
    const State& state = Loaded();
    return state.targets ? state.targets->TargetVariantPrefix() : "F";
}

}  // namespace quorbit
