#pragma once
// How a grade looks everywhere: its letter and background colours and its slot and dex-cell background
// pictures. The pictures are kept for the process once loaded; an entry whose load failed is asked again.
// Main thread only.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/WeaponGrade.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "framework/ui/UI_Image.h"
#include "ui/equipment/UIGradeColors.h"

namespace quorbit {

class UIGradePalette {
public:
    UIGradePalette() = delete;

    // Entry 0 is the empty picture, entries 1..13 the grades D..ZZZ.
    static constexpr int SpriteCount = 14;
    static constexpr std::string_view WeaponSlotSpritePrefix = "Sprites/UI/Slot/UI_Panel_Big_";
    static constexpr std::string_view DexCellSpritePrefix = "Sprites/UI/Dex/UI_Panel_Small_";

    static const engine::Color EmptyWeaponSlot;
    static const engine::Color EmptyDexCell;
    static const engine::Color FrameOutline;
    static const engine::Color InsufficientCost;

    // The grade's pair; "FFFFFF" / "BDB799" for a value outside D..ZZZ.
    static UIGradeColors Colors(WeaponGrade grade);
    static engine::Color Text(WeaponGrade grade) { return Colors(grade).Text; }
    static engine::Color Background(WeaponGrade grade) { return Colors(grade).Background; }

    // 0 without a grade, else grade + 1 within 0..13.
    static int SpriteIndex(std::optional<WeaponGrade> grade);
    static engine::SpriteHandle WeaponSlotSprite(std::optional<WeaponGrade> grade);
    static engine::SpriteHandle DexCellSprite(std::optional<WeaponGrade> grade);

    // The picture of that kind, opaque white; without the picture only the grade's background colour (the
    // empty colour without a grade) and the old picture stays. Nothing without an image.
    static void ApplyWeaponSlotBackground(halvicorn::UI_Image* image, std::optional<WeaponGrade> grade);
    static void ApplyDexCellBackground(halvicorn::UI_Image* image, std::optional<WeaponGrade> grade);

    // The picture in opaque white, sliced when it has a border; nothing without an image or a picture.
    static void ApplyPicture(halvicorn::UI_Image* image, const engine::SpriteHandle& sprite);

    // "#" + text read as an HTML colour; opaque white when unreadable.
    static engine::Color Hex(std::string_view text);

    static void ResetStatics();
};

}  // namespace quorbit
