// The shipped design data gives every authored stage and challenge level a playable sequence, which the
// main stage counts, and the offline replay reads, once the formation answers are installed.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "progression/ModeProgress.h"
#include "progression/Stage.h"
#include "support/EngineTest.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/formations/StageFormationProgress.h"

namespace quorbit {
namespace {

// Runs against the real assets directory instead of a temporary folder, so an edit to the design
// tables can make these tests fail without a code change.
class SampleFormationsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root and the source have to be set before LoadAll, which reads the tables through
        // them. The callback is required by the call but has nothing to do here.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameDataSchedule::LoadAll([](int, int) {});
    }

    // Every normal target has a valid cell inside its formation's grid.
    static void ExpectCells(ContentType content, int stage, const StageFormationSequence& sequence) {
        // Sized to the normal targets alone, because a boss's slot would hold an empty address and
        // fail the validity check below.
        std::vector<CombatCellAddress> cells(static_cast<std::size_t>(sequence.NormalTargetCount()));
        // An ASSERT in a helper returns from the helper alone, so after a failure here the calling
        // test goes on to its next stage.
        ASSERT_TRUE(StageFormationDatabase::TryBuildCombatCells(content, stage, cells));
        for (const CombatCellAddress& cell : cells) {
            EXPECT_TRUE(cell.IsValid());
            EXPECT_LT(cell.Column, cell.Columns);
            EXPECT_LT(cell.Row, cell.Rows);
        }
    }
};

TEST_F(SampleFormationsTest, EveryStageFromOneOneToTwelveFiveBuildsAValidSequence) {
    engine::LogCapture log;
    // Twelve chapters of five stages make 60, so a stage divisible by 5 is the last of its
    // chapter.
    for (int stage = 1; stage <= 60; ++stage) {
        SCOPED_TRACE(Stage::Label(stage));
        StageFormationDatabase::SequencePtr sequence;
        ASSERT_TRUE(StageFormationDatabase::TryBuild(stage, sequence));
        EXPECT_GT(sequence->NormalTargetCount(), 0);
        int previousWave = 0;
        for (const StageFormationWave& wave : sequence->Waves()) {
            // Wave numbers may repeat, since each formation id in a table row becomes a wave of
            // its own with that row's number. They must not go down.
            EXPECT_GE(wave.WaveIndex(), previousWave);
            previousWave = wave.WaveIndex();
        }
        // Every chapter ends on its boss.
        EXPECT_EQ(sequence->HasBoss(), stage % 5 == 0);
        EXPECT_EQ(sequence->Waves().back().HasBoss(), stage % 5 == 0);
        ExpectCells(ContentType::Idle, stage, *sequence);
    }
    // A successful build is not enough: a stage skips a missing formation with a warning and still
    // returns true, so the log has to be empty too. The streamed front() is evaluated only when
    // the check fails, and then there is a message to show.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

TEST_F(SampleFormationsTest, EveryChallengeLevelBuildsAValidSequence) {
    engine::LogCapture log;
    for (int level = 1; level <= 30; ++level) {  // the sample's 30 challenge keys
        SCOPED_TRACE(level);
        StageFormationDatabase::SequencePtr sequence;
        ASSERT_TRUE(StageFormationDatabase::TryBuildContent(ContentType::Challenge, level, sequence));
        ExpectCells(ContentType::Challenge, level, *sequence);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(SampleFormationsTest, TheMainStageCountsItsFormationsOnceTheyAreInstalled) {
    // These defaults must be read before Install, which replaces the source of the answers. Stage
    // 5 does have a boss in the design data, yet none is reported at this point.
    EXPECT_EQ(Stage::TargetCount(5), Stage::TargetsPerStage);
    EXPECT_FALSE(Stage::HasBoss(5));

    StageFormationProgress::Install();
    // One stage without a boss and one with it, so both outcomes of each boss check are covered.
    for (int stage : {4, 5}) {
        SCOPED_TRACE(stage);
        StageFormationDatabase::SequencePtr sequence;
        ASSERT_TRUE(StageFormationDatabase::TryBuild(stage, sequence));
        EXPECT_EQ(Stage::TargetCount(stage), sequence->TargetCount());
        EXPECT_EQ(Stage::HasBoss(stage), stage == 5);
        // The offline replay's view: every entry's variant, the boss as 0 in a wave of its own.
        const std::optional<StageWaveVariants> waves = ModeProgress::FormationWaveVariants(stage);
        ASSERT_TRUE(waves);
        ASSERT_EQ(waves->size(), sequence->Waves().size());
        int normalTargets = 0;
        for (const std::vector<int>& wave : *waves) {
            for (int variant : wave) {
                EXPECT_LE(variant, 3);
                // Variant 0 marks the boss, so counting the values above 0 leaves the normal
                // targets.
                if (variant > 0) ++normalTargets;
            }
        }
        EXPECT_EQ(normalTargets, sequence->NormalTargetCount());
        EXPECT_EQ(waves->back() == std::vector<int>{0}, stage == 5);
    }
    const StageFlowTimings timings = ModeProgress::FlowTimings();
    EXPECT_EQ(timings.waveIntroDuration, StageFieldTuning::AirShooterWaveIntroDuration());
    EXPECT_EQ(timings.waveDelay, StageFieldTuning::AirShooterWaveDelay());
    EXPECT_EQ(timings.clearPause, StageFieldTuning::StageClearPause());
    EXPECT_EQ(timings.clearExitDuration, StageFieldTuning::StageClearExitDuration());
    // Guards the comparison above against passing merely because both sides are 0.
    EXPECT_GT(timings.clearExitDuration, 0);

    // Dropping the tables leaves only sequences that were already built. Stage 10 was not
    // requested earlier in this test, so it falls back to the default count and no boss, although
    // the loaded data would give it one.
    GameData::ResetStatics();  // a stage not built before now has no data
    EXPECT_EQ(Stage::TargetCount(10), Stage::TargetsPerStage);
    EXPECT_FALSE(Stage::HasBoss(10));
    EXPECT_FALSE(ModeProgress::FormationWaveVariants(10));
}

}  // namespace
}  // namespace quorbit
