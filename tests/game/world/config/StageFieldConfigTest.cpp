/*
 * Checks that Create builds a stage's field settings from two sources. What the caller passes is
 * copied over, and the layout numbers come from the stage asset in use, with the tuning defaults
 * filling in for keys the asset does not store.
 */
#include <gtest/gtest.h>

#include "game/stage/StageConfigTest.h"
#include "world/config/StageFieldConfig.h"

namespace quorbit {
namespace {

using StageFieldConfigTest = StageConfigTest;

TEST_F(StageFieldConfigTest, CreateFillsTheLayoutFromTheTuningDefaults) {
    // The arguments after the layout are the target count, boss flag, stage, time limit and
    // diagonal layout flag.
    const StageFieldConfig config =
        StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Column, 30, false, 5, 0, false);
    EXPECT_EQ(config.Direction, StageDirection::Up);
    EXPECT_EQ(config.Layout, StageFieldLayout::Column);
    EXPECT_EQ(config.TargetCount, 30);
    EXPECT_FALSE(config.HasBoss);
    EXPECT_EQ(config.Stage, 5);
    // Create takes one stage number and uses it for both fields.
    EXPECT_EQ(config.CombatStage, 5);
    EXPECT_EQ(config.TimeLimit, 0);
    EXPECT_FALSE(config.UseDiagonalRightLayout);
    EXPECT_EQ(config.GridColumns, 2);
    EXPECT_FLOAT_EQ(config.TargetXSpacing, 1.05f);
    EXPECT_FLOAT_EQ(config.TargetYSpacing, 0.75f);
    EXPECT_FLOAT_EQ(config.TargetJitterX, 0.35f);
    EXPECT_FLOAT_EQ(config.TargetJitterY, 0.25f);
    EXPECT_FLOAT_EQ(config.TargetRowOffset, 0.35f);
    EXPECT_FLOAT_EQ(config.TargetFirstInset, 9.5f);
    EXPECT_TRUE(config.UseTargetZones);
    EXPECT_EQ(config.TargetZoneColumns, 3);
    EXPECT_EQ(config.TargetZoneRows, 3);
    EXPECT_EQ(config.TargetZoneMonsters, 5);
    EXPECT_FLOAT_EQ(config.TargetZoneOverlap, 0.35f);
    EXPECT_FLOAT_EQ(config.TargetIntroSpreadX, 2.4f);
    EXPECT_FLOAT_EQ(config.TargetIntroSpreadY, 3.2f);
    EXPECT_FLOAT_EQ(config.TargetIntroTriggerDistance, 15);
    EXPECT_FLOAT_EQ(config.TargetIntroDuration, 0.42f);
    EXPECT_FLOAT_EQ(config.TargetIntroStagger, 0.012f);
    // These two flags have no argument in Create and start out false.
    EXPECT_FALSE(config.PlayerContactDamage);
    EXPECT_FALSE(config.FollowPlayerX);
}

TEST_F(StageFieldConfigTest, CreateTakesTheAssetsValues) {
    // The sections without values are still listed, because an asset that lacks one is refused on
    // loading. The inset is stored under a longer key than the field it fills.
    UseStageConfig(
        R"({"_layout": {"_defaultGridColumns": 4, "_verticalFirstTargetInset": 3, "_defaultTargetZoneRows": 7},
        "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {}, "_visual": {}})");
    const StageFieldConfig config =
        StageFieldConfig::Create(StageDirection::Right, StageFieldLayout::Circular, 1, true, 12, 45.5f, true);
    EXPECT_EQ(config.GridColumns, 4);
    EXPECT_FLOAT_EQ(config.TargetFirstInset, 3);
    EXPECT_EQ(config.TargetZoneRows, 7);
    EXPECT_TRUE(config.HasBoss);
    EXPECT_FLOAT_EQ(config.TimeLimit, 45.5f);
    EXPECT_TRUE(config.UseDiagonalRightLayout);
    EXPECT_EQ(config.CombatStage, 12);
}

}  // namespace
}  // namespace quorbit
