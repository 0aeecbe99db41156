/*
 * Checks which sprite a reward name or a currency type leads to. The fixture fills an asset folder
 * with sheets whose one sprite is named after its own path, so the name of a returned sprite tells
 * which file was chosen. Both tests are tables that run through GetSprite, one by text and one by
 * currency type.
 */
#include "ui/hud/UIContentRewardIcons.h"

#include <gtest/gtest.h>

#include <string>

#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class UIContentRewardIconsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        // Several icons exist twice on purpose: UI_Icon_Coin lies in both folders, and
        // UI_Icon_Star and Star lie beside Image_Star_1. A lookup with the wrong priority would
        // therefore return another path instead of failing to find anything.
        for (const std::string path :
             {"Sprites/UI/Images/Currency/Image_Star_1", "Sprites/UI/Images/Currency/Image_Engine",
              "Sprites/UI/Images/Currency/UI_Icon_Coin", "Sprites/UI/Icon/UI_Icon_Coin", "Sprites/UI/Icon/UI_Icon_SeasonPass",
              "Sprites/UI/Icon/UI_Icon_Star", "Sprites/UI/Icon/Star"})
            assets_.Set(path, R"({"sprites": [{"name": ")" + path + R"("}]})", ".sprite");
    }

    // A null handle becomes "none", so a miss can stand in the tables like a path.
    static std::string PathOf(const engine::SpriteHandle& sprite) { return sprite ? sprite->name : "none"; }

    testing_support::AssetFolder assets_;
};

TEST_F(UIContentRewardIconsTest, StarEngineAndPassNamesShowTheirImagesAndOtherNamesFallBackToTheIcons) {
    struct Case {
        std::string name;
        std::string path;
    };
    for (const Case& c : {Case{"Star", "Sprites/UI/Images/Currency/Image_Star_1"},
                          Case{"Diamond", "Sprites/UI/Images/Currency/Image_Star_1"},
                          Case{"UI_Icon_Star", "Sprites/UI/Images/Currency/Image_Star_1"},
                          Case{"EngineCoin", "Sprites/UI/Images/Currency/Image_Engine"},
                          Case{"UI_Icon_Engine", "Sprites/UI/Images/Currency/Image_Engine"},
                          Case{"Pass_Exp", "Sprites/UI/Icon/UI_Icon_SeasonPass"},
                          Case{"UI_Icon_Coin", "Sprites/UI/Images/Currency/UI_Icon_Coin"},
                          Case{"UI_Icon_SeasonPass", "Sprites/UI/Icon/UI_Icon_SeasonPass"},
                          Case{"star", "none"},  // the names are matched case-sensitively
                          Case{"Ruby", "none"}, Case{" ", "none"}})
        EXPECT_EQ(PathOf(UIContentRewardIcons::GetSprite(c.name)), c.path) << c.name;
}

TEST_F(UIContentRewardIconsTest, StarsAndEngineCoinsShowTheirImagesAndOtherCurrenciesTheirIcons) {
    struct Case {
        CurrencyType type;
        std::string path;
    };
    // Ruby as a type ends at the coin image, although the text "Ruby" finds nothing above.
    // PinkCore gives none because the folder has no sheet for it.
    for (const Case& c : {Case{CurrencyType::Star, "Sprites/UI/Images/Currency/Image_Star_1"},
                          Case{CurrencyType::EngineCoin, "Sprites/UI/Images/Currency/Image_Engine"},
                          Case{CurrencyType::Ruby, "Sprites/UI/Images/Currency/UI_Icon_Coin"},
                          Case{CurrencyType::PinkCore, "none"}})
        EXPECT_EQ(PathOf(UIContentRewardIcons::GetSprite(c.type)), c.path) << static_cast<int>(c.type);
}

}  // namespace
}  // namespace quorbit
