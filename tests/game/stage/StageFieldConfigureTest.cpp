/*
 * Hands stage configurations to Configure and reads back the target layout that the field derives
 * from them. The layout is not a copy: values are raised to a minimum, replaced by the tuning's,
 * or chosen from the camera's width and the content's services. Configure can be called again on
 * the same field, and several tests do so with one value changed to show what that value decides.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneGraph.h"
#include "game/stage/StageFieldTest.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

using StageFieldConfigureTest = StageFieldTest;

TEST_F(StageFieldConfigureTest, SpacingsAreClampedAndWidenedForTheAirShooter) {
    StageFieldConfig config = StageOf(StageFieldLayout::Circular, 3);
    // Zero and a negative spacing both end at the minimum of 0.1.
    config.TargetXSpacing = 0;
    config.TargetYSpacing = -1;
    field_->Configure(config);
    EXPECT_EQ(field_->LayoutConfig().TargetXSpacing, 0.1f);
    EXPECT_EQ(field_->LayoutConfig().TargetYSpacing, 0.1f);

    config.Layout = StageFieldLayout::Scattered;
    field_->Configure(config);
    // The configuration still asks for 0 and -1, but the tuning's spacings win in this layout. X
    // takes the row spacing and Y the column spacing, not the other way round.
    EXPECT_EQ(field_->LayoutConfig().TargetXSpacing, StageFieldTuning::AirShooterTargetRowSpacing());
    EXPECT_EQ(field_->LayoutConfig().TargetYSpacing, StageFieldTuning::AirShooterTargetColumnSpacing());
}

TEST_F(StageFieldConfigureTest, TheCombatStageFallsBackToTheStageAndToOne) {
    struct Case {
        int stage, combatStage, expectedCombatStage;
    };
    // A combat stage of 0 means unset: stage 7 then fights as 7, and stage 0 as 1, while a set
    // combat stage of 3 wins over stage 7. The layout holds the combat stage; StageIndex keeps the
    // stage as given, even 0.
    for (const Case c : {Case{7, 0, 7}, Case{0, 0, 1}, Case{7, 3, 3}}) {
        StageFieldConfig config = StageOf(StageFieldLayout::Circular, 3);
        config.Stage = c.stage;
        config.CombatStage = c.combatStage;
        field_->Configure(config);
        EXPECT_EQ(field_->LayoutConfig().Stage, c.expectedCombatStage) << c.stage << " " << c.combatStage;
        EXPECT_EQ(field_->StageIndex(), c.stage);
    }
}

TEST_F(StageFieldConfigureTest, TheZoneCountsReachTheLayoutAtLeastOne) {
    struct Case {
        StageFieldLayout layout;
        int columns, rows, monsters;
        int expectedColumns, expectedRows, expectedMonsters;
    };
    // Each count is raised by itself: 0 columns and -2 rows become 1 and 1 while 7 monsters stay
    // 7. The last row shows that the counts also reach a column layout, although that layout
    // switches the zones themselves off.
    for (const Case c :
         {Case{StageFieldLayout::Circular, 0, -2, 7, 1, 1, 7}, Case{StageFieldLayout::Circular, 4, 3, 0, 4, 3, 1},
          Case{StageFieldLayout::Column, 2, 5, 6, 2, 5, 6}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.layout) << " " << c.columns << " " << c.rows << " "
                                        << c.monsters);
        StageFieldConfig config = StageOf(c.layout, 3);
        config.TargetZoneColumns = c.columns;
        config.TargetZoneRows = c.rows;
        config.TargetZoneMonsters = c.monsters;
        field_->Configure(config);

        const StageTargetLayoutConfig& applied = field_->LayoutConfig();
        EXPECT_EQ(applied.TargetZoneColumns, c.expectedColumns);
        EXPECT_EQ(applied.TargetZoneRows, c.expectedRows);
        EXPECT_EQ(applied.TargetZoneMonsters, c.expectedMonsters);
    }
}

TEST_F(StageFieldConfigureTest, EveryLayoutButCircularIsPlayedAsAnUpwardColumn) {
    for (const StageFieldLayout layout :
         {StageFieldLayout::Column, StageFieldLayout::Scattered, StageFieldLayout::Tree}) {
        StageFieldConfig config = StageOf(layout, 3);
        // Every setting here is the opposite of what is expected below, so one passed through
        // unchanged fails the test.
        config.Direction = StageDirection::Right;
        config.UseTargetZones = true;
        config.UseDiagonalRightLayout = true;
        config.TargetRowOffset = 0.5f;
        field_->Configure(config);

        const StageTargetLayoutConfig& applied = field_->LayoutConfig();
        EXPECT_EQ(applied.Layout, StageFieldLayout::Column);
        EXPECT_EQ(applied.Direction, StageDirection::Up);
        EXPECT_FALSE(applied.UseTargetZones);
        EXPECT_FALSE(applied.UseDiagonalRightLayout);
        // Loose rows hold as long as the content has no line stream; the line stream test below
        // expects them off.
        EXPECT_TRUE(applied.UseLooseRows);
        EXPECT_EQ(applied.TargetRowOffset, 0);
        EXPECT_EQ(applied.TargetMinSeparation, StageFieldTuning::AirShooterTargetMinSeparation());
    }
}

TEST_F(StageFieldConfigureTest, AWideCameraGetsFiveColumnsANarrowOneOrNoneFour) {
    // Narrower column spacing, so five columns fit within the gameplay width.
    UseStageConfig(R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_visual": {},
                       "_airShooter": {"_targetColumnSpacing": 1.2}})");
    // UseStageConfig resets the engine's statics, so the field and camera are built again before
    // they are used with the new tuning.
    Build();
    struct Case {
        float aspect;
        int columns;
    };
    // The stage is the same both times and only the aspect differs, so the column count follows
    // the camera at the moment of Configure: 5 at an aspect of 1, and 4 at 0.2.
    for (const Case c : {Case{1, 5}, Case{0.2f, 4}}) {
        camera_->SetAspect(c.aspect);
        field_->Configure(StageOf(StageFieldLayout::Column, 3));
        EXPECT_EQ(field_->LayoutConfig().GridColumns, c.columns) << c.aspect;
    }

    engine::SceneGraph::Destroy(&camera_->GetGameObject());
    // Lets the destruction take effect, so that Configure finds no camera and falls back to four
    // columns.
    Frame();
    field_->Configure(StageOf(StageFieldLayout::Column, 3));
    EXPECT_EQ(field_->LayoutConfig().GridColumns, 4);
}

TEST_F(StageFieldConfigureTest, ALineStreamTakesTheContentsColumnsWithoutJitter) {
    // Any number above 0 makes the fake services report a line stream and answer with that number.
    // Seven differs from the four or five a camera would give, so it can only come from the
    // content.
    services_->lineStreamColumns = 7;
    StageFieldConfig config = StageOf(StageFieldLayout::Column, 3);
    config.TargetJitterX = 0.5f;
    field_->Configure(config);

    EXPECT_EQ(field_->LayoutConfig().GridColumns, 7);
    EXPECT_EQ(field_->LayoutConfig().TargetJitterX, 0);
    EXPECT_FALSE(field_->LayoutConfig().UseLooseRows);
}

}  // namespace
}  // namespace quorbit
