/*
 * Resolves a reward's name or currency to a sprite. A few names are first swapped for the name of
 * their image, then the image folder is tried before the icon provider. The currency overload only
 * picks a name and takes the same path.
 */
#include "ui/hud/UIContentRewardIcons.h"

#include <array>
#include <utility>

#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "ui/hud/UIIconNames.h"
#include "ui/hud/UIIconProvider.h"

namespace quorbit {
namespace {

// Names that show a reward image of another name.
std::string ImageName(const std::string& iconName) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 8> images{{
        {"Star", UIContentRewardIcons::StarReward},
        {"UI_Icon_Star", UIContentRewardIcons::StarReward},
        {"Diamond", UIContentRewardIcons::StarReward},
        {"Engine", UIContentRewardIcons::EngineReward},
        {"EngineCoin", UIContentRewardIcons::EngineReward},
        {"UI_Icon_Engine", UIContentRewardIcons::EngineReward},
        {"PassExp", UIIconNames::SeasonPass},
        {"Pass_Exp", UIIconNames::SeasonPass},
    }};
    for (const auto& [name, image] : images)
        if (iconName == name) return image;
    return iconName;
}

}  // namespace

engine::SpriteHandle UIContentRewardIcons::GetSprite(const std::string& iconName) {
    // The trimmed text serves only this test. The lookup uses the name as given, so "Star" with a
    // leading blank misses its mapping.
    if (NumberText::Trim(iconName).empty()) return nullptr;
    const std::string name = ImageName(iconName);
    if (auto image = ResourceManager::GetShared<engine::Sprite>(std::string(CurrencyImageFolder) + "/" + name))
        return image;
    // The fallback gets the mapped name, not the one asked for: "Diamond" without its image is
    // looked up as "Image_Star_1".
    return UIIconProvider::GetSprite(name);
}

engine::SpriteHandle UIContentRewardIcons::GetSprite(CurrencyType type) {
    switch (type) {
        // StarReward and EngineReward have no entry in ImageName, so they reach the image lookup
        // unchanged.
        case CurrencyType::Star: return GetSprite(StarReward);
        case CurrencyType::EngineCoin: return GetSprite(EngineReward);
        default: return GetSprite(UIIconNames::Currency(type));
    }
}

}  // namespace quorbit
