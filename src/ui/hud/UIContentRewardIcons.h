#pragma once
// The larger reward images of content and pass screens, by name or currency, falling back to the plain
// interface icons (UIIconProvider) where no image exists. Main thread only.

#include <string>
#include <string_view>

#include "core/currency/CurrencyType.h"
#include "engine/render/Sprite.h"

namespace quorbit {

class UIContentRewardIcons {
public:
    UIContentRewardIcons() = delete;

    static constexpr std::string_view CurrencyImageFolder = "Sprites/UI/Images/Currency";
    static constexpr const char* EngineReward = "Image_Engine";
    static constexpr const char* StarReward = "Image_Star_1";

    // The image "Sprites/UI/Images/Currency/" + name, star and engine names ("Star", "Diamond",
    // "UI_Icon_Star", "Engine", "EngineCoin", "UI_Icon_Engine") and the pass names ("PassExp", "Pass_Exp")
    // first mapped to their images, case-sensitively; else UIIconProvider::GetSprite(name). None for a blank
    // name or when neither exists.
    static engine::SpriteHandle GetSprite(const std::string& iconName);
    // Stars and engine coins as their reward images, every other currency as its icon.
    static engine::SpriteHandle GetSprite(CurrencyType type);
};

}  // namespace quorbit
