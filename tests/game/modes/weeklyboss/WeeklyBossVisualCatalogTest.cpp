// The tower days' boss sprites: their paths, the shipped art, and the errors for a bad day or a missing sprite.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "modes/weeklyboss/WeeklyBossVisualCatalog.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class WeeklyBossVisualCatalogTest : public testing_support::EngineTest {};

TEST_F(WeeklyBossVisualCatalogTest, EveryTowerDayLoadsItsShippedSprite) {
    // Uses the real assets folder, so a day whose art is missing or misnamed fails here.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    for (int day = 1; day <= 7; ++day) {
        const auto towerDay = static_cast<WeeklyBossTowerDay>(day);
        const std::string name = "Subjugation_Boss_" + std::to_string(day);
        EXPECT_EQ(WeeklyBossVisualCatalog::ResourcePath(towerDay), "Sprites/Content/WeeklyBoss/" + name);
        const engine::SpriteHandle sprite = WeeklyBossVisualCatalog::Load(towerDay);
        // Stops before the null handle would be read on the next line.
        ASSERT_NE(sprite, nullptr) << day;
        EXPECT_EQ(sprite->name, name);
    }
}

TEST_F(WeeklyBossVisualCatalogTest, DaysOutsideTheWeekAreOutOfRange) {
    // The days just outside 1 to 7 and a negative one must be refused by each of the three calls,
    // so none of them can build a path such as Subjugation_Boss_8.
    for (int day : {0, 8, -1}) {
        const auto towerDay = static_cast<WeeklyBossTowerDay>(day);
        EXPECT_THROW(WeeklyBossVisualCatalog::Validate(towerDay), std::out_of_range) << day;
        EXPECT_THROW(WeeklyBossVisualCatalog::ResourcePath(towerDay), std::out_of_range) << day;
        EXPECT_THROW(WeeklyBossVisualCatalog::Load(towerDay), std::out_of_range) << day;
    }
}

TEST_F(WeeklyBossVisualCatalogTest, AMissingSpriteNamesWhereItShouldBe) {
    // A temporary folder with no files in it makes the load of a valid day fail.
    const testing_support::AssetFolder assets;
    assets.Use();
    try {
        WeeklyBossVisualCatalog::Load(WeeklyBossTowerDay::Wednesday);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        // The text matters as well as the type, because std::out_of_range is a logic_error too and
        // would also be caught here. The message adds "Resources/" and ".png", which ResourcePath
        // leaves out.
        EXPECT_STREQ(error.what(),
                     "[WeeklyBoss] Missing authored boss sprite at Resources/Sprites/Content/WeeklyBoss/"
                     "Subjugation_Boss_3.png.");
    }
}

}  // namespace
}  // namespace quorbit
