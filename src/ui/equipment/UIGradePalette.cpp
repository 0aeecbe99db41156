/*
 * Turns a grade into colours and background pictures. A background request maps the grade to a
 * sprite index, takes the picture from one of two process-wide caches, loading it on first use,
 * and falls back to a plain colour when there is no picture. The caches are shared without
 * locking, and ResetStatics empties both.
 */
#include "ui/equipment/UIGradePalette.h"

#include <algorithm>
#include <string>

#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/core/Statics.h"
#include "engine/math/HtmlColor.h"
#include "engine/ui/Image.h"

namespace quorbit {
namespace {

using SpriteCache = std::array<engine::SpriteHandle, UIGradePalette::SpriteCount>;

// A function-local static is built on first use, so the cache is ready even if it is asked for
// during static initialisation.
SpriteCache& WeaponSlotSprites() {
    static SpriteCache sprites;
    return sprites;
}

SpriteCache& DexCellSprites() {
    static SpriteCache sprites;
    return sprites;
}

// A failed load stays empty in the cache, so the next request loads again.
engine::SpriteHandle SpriteAt(SpriteCache& cache, std::string_view prefix, int index) {
    // Keeps the array access in range whatever index is passed in.
    index = std::clamp(index, 0, UIGradePalette::SpriteCount - 1);
    engine::SpriteHandle& entry = cache[static_cast<std::size_t>(index)];
    if (!entry) entry = ResourceManager::GetShared<engine::Sprite>(std::string(prefix) + std::to_string(index));
    return entry;
}

void ApplySprite(halvicorn::UI_Image* image, const engine::SpriteHandle& sprite, engine::Color fallback) {
    if (!image) return;
    if (sprite)
        UIGradePalette::ApplyPicture(image, sprite);
    else
        image->SetColor(fallback);
}

engine::Color FallbackColor(std::optional<WeaponGrade> grade, engine::Color empty) {
    return grade ? UIGradePalette::Background(*grade) : empty;
}

}  // namespace

// Registers the reset with the engine's statics, so the cached handles can be released without
// this class being called directly.
ENGINE_REGISTER_STATICS(Game, &UIGradePalette::ResetStatics);

// These colours are computed during static initialisation, so a static initialiser in another
// source file must not rely on them being set already.
const engine::Color UIGradePalette::EmptyWeaponSlot = Hex("C5BB8A");
const engine::Color UIGradePalette::EmptyDexCell = Hex("BDB799");
const engine::Color UIGradePalette::FrameOutline = Hex("402E13");
const engine::Color UIGradePalette::InsufficientCost = Hex("FF4A4A");

UIGradeColors UIGradePalette::Colors(WeaponGrade grade) {
    // Indexed by the grade's numeric value, so the order of the pairs must follow the enum; a new
    // grade needs a pair here and a higher SpriteCount.
    static const std::array<UIGradeColors, 13> table{
        UIGradeColors::Pair("DBA56B", "BF9971"), UIGradeColors::Pair("68E357", "86C77D"),
        UIGradeColors::Pair("5DC0FF", "7FA7FF"), UIGradeColors::Pair("FF782F", "FFA05B"),
        UIGradeColors::Pair("FFF25F", "F4DB5B"), UIGradeColors::Pair("E93442", "E16366"),
        UIGradeColors::Pair("DE52FF", "B05CE8"), UIGradeColors::Pair("FF7EF4", "F15BD4"),
        UIGradeColors::Pair("8DF0FF", "7AD5E5"), UIGradeColors::Pair("E2FFE9", "DCECE0"),
        UIGradeColors::Pair("C2D333", "C2D333"), UIGradeColors::Pair("5EE3B9", "5EE3B9"),
        UIGradeColors::Pair("2F4444", "2F4444"),
    };
    static const UIGradeColors other = UIGradeColors::Pair("FFFFFF", "BDB799");
    const int index = static_cast<int>(grade);
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : other;
}

int UIGradePalette::SpriteIndex(std::optional<WeaponGrade> grade) {
    // The shift by one leaves index 0 for no grade: value 0 gives 1 and value 12 gives 13, while
    // value 20 gives 21 and is clamped to 13.
    return grade ? std::clamp(static_cast<int>(*grade) + 1, 0, SpriteCount - 1) : 0;
}

engine::SpriteHandle UIGradePalette::WeaponSlotSprite(std::optional<WeaponGrade> grade) {
    return SpriteAt(WeaponSlotSprites(), WeaponSlotSpritePrefix, SpriteIndex(grade));
}

engine::SpriteHandle UIGradePalette::DexCellSprite(std::optional<WeaponGrade> grade) {
    return SpriteAt(DexCellSprites(), DexCellSpritePrefix, SpriteIndex(grade));
}

void UIGradePalette::ApplyWeaponSlotBackground(halvicorn::UI_Image* image, std::optional<WeaponGrade> grade) {
    // Checking the image first avoids loading a sprite that nothing would show.
    if (image) ApplySprite(image, WeaponSlotSprite(grade), FallbackColor(grade, EmptyWeaponSlot));
}

void UIGradePalette::ApplyDexCellBackground(halvicorn::UI_Image* image, std::optional<WeaponGrade> grade) {
    if (image) ApplySprite(image, DexCellSprite(grade), FallbackColor(grade, EmptyDexCell));
}

void UIGradePalette::ApplyPicture(halvicorn::UI_Image* image, const engine::SpriteHandle& sprite) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    // White removes a tint left by an earlier fallback colour, which would otherwise discolour the
    // picture.
    image->SetColor(engine::Color::White());
    // Slicing keeps the borders from stretching with the cell. The type is set each time because a
    // reused image may have shown the other kind of sprite.
    if (engine::Image* drawn = image->Image())
        drawn->SetType(sprite->HasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
}

engine::Color UIGradePalette::Hex(std::string_view text) {
    return engine::TryParseHtmlColor("#" + std::string(text)).value_or(engine::Color::White());
}

void UIGradePalette::ResetStatics() {
    // Dropping the handles makes the next request for each index load again.
    WeaponSlotSprites().fill(nullptr);
    DexCellSprites().fill(nullptr);
}

}  // namespace quorbit
