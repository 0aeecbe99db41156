#pragma once
// One cell of a dex grid: the spawned cell's name and what it draws.

#include <functional>
#include <optional>
#include <string>

#include "core/data/WeaponGrade.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace quorbit {

struct DexEntry {
    std::string Id;
    engine::Color Color = engine::Color::White();
    std::string Label;
    float FontSize = 0;  // 0 or less keeps the template's size
    std::function<void()> OnClick;
    std::optional<WeaponGrade> Grade;
    bool Empty = false;
    engine::SpriteHandle Icon;
    engine::SpriteHandle OverlayIcon;
    bool IsWeapon = false;  // a weapon cell repeats its label as the description

    // A found entry draws the grade, label and icons; one not found draws the empty cell.
    static DexEntry GradeCell(std::string id, WeaponGrade grade, bool found, std::string label, float fontSize,
                              std::function<void()> onClick, engine::SpriteHandle icon,
                              engine::SpriteHandle overlayIcon, bool isWeapon);
};

}  // namespace quorbit
