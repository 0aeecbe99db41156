#pragma once
// Turns game facts (a stage, a monster variant, a content mode, skin numbers, a weapon's sprite name) into
// sprites and frame lists. Each lookup tries the theme's atlas first, then loose sprites by resource path,
// and most fall back to chapter 1 when the asked chapter has no art; monster art rotates through the
// chapters the monster atlas has. Frame lists and the chapter probe are cached for the process (a theme
// reload keeps them); tests reset them through the statics registry. Nothing here logs. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ContentType.h"
#include "engine/render/Sprite.h"

namespace quorbit {

// A shared, never-null frame list; callers must not change it.
using SpriteFrames = std::shared_ptr<const std::vector<engine::SpriteHandle>>;

class ThemeSpriteResolver {
public:
    ThemeSpriteResolver() = delete;

    static constexpr std::int32_t FallbackStage = 1;
    static constexpr int MaxSeparateAnimationFrames = 16;
    static constexpr int MaxTargetChapterProbe = 256;
    static constexpr int MaxConsecutiveMissingTargetChapters = 8;

    // The monster of the stage's (rotated) chapter and variant, else chapter 1's; atlas before resources.
    static engine::SpriteHandle TargetSprite(std::int32_t stage, int variantIndex);
    static SpriteFrames TargetAnimationFrames(std::int32_t stage, int variantIndex);
    // Frames of one monster picture: separate frames "X-1".., else atlas frames "X_0"..,
    // else the slices of the sheet "Sprites/Monster/X" by number. Cached, an empty list too.
    static SpriteFrames TargetAnimationFrames(std::string_view baseName);
    static engine::SpriteHandle TargetSpriteForChapter(int chapter, int variant);
    static std::string TargetSpriteName(int chapter, int variant);
    // A chapter that has monster art: the requested one taken round the available chapters; 1 without art.
    static int ResolveTargetChapter(int requestedChapter);
    // Probed once in the monster atlas: chapters 1 up, stopping after 8 misses in a row once one is found.
    static const std::vector<int>& AvailableTargetChapters();

    // The boss of the stage's own chapter (no rotation), else chapter 1's.
    static engine::SpriteHandle BossSprite(std::int32_t stage);
    static std::string BossSpriteName(int chapter);
    static SpriteFrames BossAnimationFrames(std::int32_t stage);

    // The enemy frames of a boss, invasion or milky-way stage; empty for the idle and challenge modes,
    // which use the monster art.
    static SpriteFrames ContentTargetAnimationFrames(ContentType content, std::int32_t stage, int variantIndex);
    // The stage's set number among the sets found under the folder (names prefix + number), taken round
    // them; 1 when there is none.
    static int RotatingContentSet(const std::string& folder, std::string_view prefix, std::int32_t stage);
    // The numbered slices of the sheet at the path, else the single sprite there. Cached.
    static SpriteFrames ContentAnimationFrames(const std::string& resourcePath, std::string_view baseName);

    static engine::SpriteHandle WeaponSprite(std::string_view spriteName);
    static engine::SpriteHandle PlayerMountSprite(std::string_view spriteName) { return WeaponSprite(spriteName); }
    static engine::SpriteHandle PlayerCharacterSprite(std::string_view spriteName);
    // "Skin_n", else "Skin_1".
    static engine::SpriteHandle PlayerCatSprite(std::int32_t catIndex);
    // "Face_n", else "Face_1".
    static engine::SpriteHandle PlayerFaceSprite(std::int32_t faceIndex);

    // The frame number after baseName + "_", or the int32 maximum when the name is not a frame of it.
    static std::int32_t FrameIndex(std::string_view spriteName, std::string_view baseName);

    static void ResetStatics();
};

}  // namespace quorbit
