/*
 * Covers the mapping from currency types and reward texts to icon names, then checks those names
 * against the real assets. The first two tests compare strings and need no engine fixture. The
 * last one loads sprites through UIIconProvider and UIContentRewardIcons, so it runs on the engine
 * fixture with the resource root set first.
 */
#include "ui/hud/UIIconNames.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "ui/hud/UIContentRewardIcons.h"
#include "ui/hud/UIIconProvider.h"

namespace quorbit {
namespace {

TEST(UIIconNamesTest, CurrenciesWithoutAnIconOfTheirOwnShowTheCoin) {
    struct Case {
        CurrencyType type;
        std::string icon;
    };
    // The value 99 is cast in instead of being named, and it ends at the coin just as Gold and
    // Ruby do.
    for (const Case& c : {Case{CurrencyType::Gold, "UI_Icon_Coin"}, Case{CurrencyType::Ruby, "UI_Icon_Coin"},
                          Case{static_cast<CurrencyType>(99), "UI_Icon_Coin"}, Case{CurrencyType::Star, "UI_Icon_Star"},
                          Case{CurrencyType::TrainingPoint, "UI_Icon_Training"},
                          Case{CurrencyType::EngineCoin, "UI_Icon_Engine"},
                          Case{CurrencyType::PurpleCore, "UI_Icon_Research_Purple"},
                          Case{CurrencyType::YellowCore, "UI_Icon_Research_Yellow"}})
        EXPECT_EQ(UIIconNames::Currency(c.type), c.icon) << static_cast<int>(c.type);
}

TEST(UIIconNamesTest, RewardTextsMatchWithoutSeparatorsOrCaseAndUnknownOnesComeBackAsPassed) {
    struct Case {
        std::string type;
        std::string icon;
    };
    // Spaces, underscores, hyphens and case are ignored for matching alone: " Ruby_Box " matches
    // nothing and comes back with its spaces and underscore intact. "goldx" shows that a known
    // word at the start of a text is not enough for a match.
    for (const Case& c : {Case{" Milky_Way Ticket ", "UI_Icon_MilkyWayTicket"}, Case{"Diamond", "UI_Icon_Star"},
                          Case{"GOLD", "UI_Icon_Coin"}, Case{"Training-Point", "UI_Icon_Training"},
                          Case{"engine_coin", "UI_Icon_Engine"}, Case{"Pink Core", "UI_Icon_Research_Pink"},
                          Case{"Pass_Exp", "UI_Icon_SeasonPass"}, Case{"WeaponSelect_B", "UI_Icon_Weapon"},
                          Case{"Ruby", "Ruby"}, Case{" Ruby_Box ", " Ruby_Box "}, Case{"goldx", "goldx"},
                          Case{"", ""}})
        EXPECT_EQ(UIIconNames::Reward(c.type), c.icon) << c.type;
}

using UIIconNamesAssetsTest = testing_support::EngineTest;

TEST_F(UIIconNamesAssetsTest, EveryNamedIconAndRewardImageShips) {
    // The root is the asset directory given at build time, so an icon renamed in code but not on
    // disk fails here.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    for (const char* icon :
         {UIIconNames::Coin, UIIconNames::Star, UIIconNames::Diamond, UIIconNames::TrainingPoint,
          UIIconNames::EngineCoin, UIIconNames::PurpleCore, UIIconNames::GreenCore, UIIconNames::PinkCore,
          UIIconNames::YellowCore, UIIconNames::Attack, UIIconNames::Speed, UIIconNames::MovementSpeed,
          UIIconNames::CriticalChance, UIIconNames::CriticalDamage, UIIconNames::SeasonPass, UIIconNames::Weapon,
          UIIconNames::Skin, UIIconNames::Medal, UIIconNames::Shop, UIIconNames::MilkyWay, UIIconNames::MilkyWayTicket,
          UIIconNames::Boss, UIIconNames::Challenge}) {
        const engine::SpriteHandle sprite = UIIconProvider::GetSprite(icon);
        // A missing sprite ends the test at once, since the next line reads through the handle.
        ASSERT_NE(sprite, nullptr) << icon;
        // The sprite inside the sheet must carry the icon's name as well; a file with the right
        // name and a wrong slice fails.
        EXPECT_EQ(sprite->name, icon);
    }
    for (const char* image : {UIContentRewardIcons::StarReward, UIContentRewardIcons::EngineReward}) {
        const engine::SpriteHandle sprite = UIContentRewardIcons::GetSprite(image);
        ASSERT_NE(sprite, nullptr) << image;
        EXPECT_EQ(sprite->name, image);
    }
}

}  // namespace
}  // namespace quorbit
