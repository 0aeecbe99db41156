/*
 * Checks which hit-shape scale applies to a content type and a boss flag, and when the tuning
 * asset behind it is read. The asset is loaded on first use and then kept, so a test must set it
 * before the first lookup or reset the engine's statics to have it read again. A missing asset
 * fails on access, while a bad scale fails only when that scale is asked for.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "world/combat/CombatHitShapeTuning.h"

namespace quorbit {
namespace {

class CombatHitShapeTuningTest : public testing_support::EngineTest {
protected:
    // The asset folder is put in use after the base set-up. The tests keep the same order later,
    // calling Use again after a reset of the statics.
    void SetUp() override {
        EngineTest::SetUp();
        assets.Use();
    }
    testing_support::AssetFolder assets;
};

TEST_F(CombatHitShapeTuningTest, PicksTheBossThenTheMeteorThenTheStandardScale) {
    assets.Set("Config/CombatHitShapeTuning",
               R"({"_standardTargetScale": 0.8, "_bossScale": 1.25, "_milkyWayMeteorScale": 0.5})");
    struct Case {
        ContentType content;
        bool boss;
        float scale;
    };
    // The boss flag is looked at first, so a boss in MilkyWay gets 1.25 and not the meteor's 0.5.
    // Content without a scale of its own gets the standard 0.8.
    const Case cases[] = {{ContentType::Idle, true, 1.25f},
                          {ContentType::MilkyWay, true, 1.25f},
                          {ContentType::MilkyWay, false, 0.5f},
                          {ContentType::Idle, false, 0.8f},
                          {ContentType::Invasion, false, 0.8f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CombatHitShapeTuning::ScaleFor(c.content, c.boss), c.scale);
}

TEST_F(CombatHitShapeTuningTest, IsLoadedOnceUntilTheRuntimeResets) {
    assets.Set("Config/CombatHitShapeTuning", R"({"_bossScale": 2})");
    EXPECT_FLOAT_EQ(CombatHitShapeTuning::ScaleFor(ContentType::Idle, true), 2);
    EXPECT_FLOAT_EQ(CombatHitShapeTuning::ScaleFor(ContentType::Idle, false), 1);  // an absent key is 1
    assets.Set("Config/CombatHitShapeTuning", R"({"_bossScale": 3})");
    // The changed asset is ignored while the loaded instance lives, so the old 2 is still
    // returned.
    EXPECT_FLOAT_EQ(CombatHitShapeTuning::ScaleFor(ContentType::Idle, true), 2);
    engine::Engine::ResetStatics();
    assets.Use();
    EXPECT_FLOAT_EQ(CombatHitShapeTuning::ScaleFor(ContentType::Idle, true), 3);
}

TEST_F(CombatHitShapeTuningTest, AMissingAssetOrAScaleOfZeroFailsWithItsMessage) {
    try {
        CombatHitShapeTuning::Instance();
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Missing CombatHitShapeTuning at Resources/Config/CombatHitShapeTuning.");
    }
    engine::Engine::ResetStatics();
    assets.Use();
    assets.Set("Config/CombatHitShapeTuning", R"({"_milkyWayMeteorScale": 0, "_bossScale": -1})");
    try {
        // Loading accepts the bad values; the check is made on the scale that was picked. That is
        // why the standard scale, absent here and so 1, still works at the end of this test.
        CombatHitShapeTuning::ScaleFor(ContentType::MilkyWay, false);
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Invalid combat hit-shape scale 0 for content 'MilkyWay', boss=False.");
    }
    EXPECT_THROW(CombatHitShapeTuning::ScaleFor(ContentType::Idle, true), std::logic_error);
    EXPECT_FLOAT_EQ(CombatHitShapeTuning::ScaleFor(ContentType::Idle, false), 1);
}

TEST_F(CombatHitShapeTuningTest, TheShippedAssetGivesPositiveScales) {
    // The root must change before the first lookup, since the tuning is kept once loaded. Only the
    // sign is checked, so the shipped values can be retuned as long as they stay positive.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    for (const ContentType content : {ContentType::Idle, ContentType::MilkyWay})
        for (const bool boss : {false, true}) EXPECT_GT(CombatHitShapeTuning::ScaleFor(content, boss), 0);
}

}  // namespace
}  // namespace quorbit
