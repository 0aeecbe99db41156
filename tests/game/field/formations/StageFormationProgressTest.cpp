/*
 * Checks that installing the formation progress makes a stage's target count and boss flag follow
 * its formation data. The fixture loads the shipped tables before each test. The second test drops
 * them again before installing and expects the defaults.
 */
#include "field/formations/StageFormationProgress.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "engine/resources/Resources.h"
#include "field/formations/StageFormationDatabase.h"
#include "progression/Stage.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class StageFormationProgressTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameDataSchedule::LoadAll([](int, int) {});
    }
};

TEST_F(StageFormationProgressTest, TheMainStageCountsTheShippedFormationsOnceInstalled) {
    // Stage 5 reports the default count and no boss before the install, so the boss found below
    // shows that Install took effect.
    EXPECT_EQ(Stage::TargetCount(5), Stage::TargetsPerStage);
    EXPECT_FALSE(Stage::HasBoss(5));

    StageFormationProgress::Install();
    for (int stage : {4, 5}) {
        SCOPED_TRACE(stage);
        StageFormationDatabase::SequencePtr sequence;
        ASSERT_TRUE(StageFormationDatabase::TryBuild(stage, sequence));
        EXPECT_EQ(Stage::TargetCount(stage), sequence->TargetCount());
        EXPECT_EQ(Stage::HasBoss(stage), stage == 5);
    }
}

TEST_F(StageFormationProgressTest, AStageWithoutFormationDataHasTheDefaultCount) {
    // Undoes the load made by SetUp, so the install has no formation rows to work from.
    GameData::ResetStatics();
    StageFormationProgress::Install();
    EXPECT_EQ(Stage::TargetCount(5), Stage::TargetsPerStage);
    EXPECT_FALSE(Stage::HasBoss(5));
}

}  // namespace
}  // namespace quorbit
