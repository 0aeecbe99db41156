#pragma once
// One reward cell to show: a key for the cell's object name, the icon (none hides it) and the amount.

#include <string>
#include <utility>

#include "core/numbers/BigNumber.h"
#include "engine/render/Sprite.h"

namespace quorbit {

struct UIRewardItemPresentation {
    UIRewardItemPresentation(std::string key, engine::SpriteHandle icon, BigNumber amount)
        : Key(std::move(key)), Icon(std::move(icon)), Amount(amount) {}

    std::string Key;
    engine::SpriteHandle Icon;
    BigNumber Amount;
};

}  // namespace quorbit
