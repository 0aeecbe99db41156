/*
 * Checks that training at a stage stores a target stage and that play runs at double speed while
 * the current stage is below it. The tests drive TimeX2Boost through the process-wide player data.
 * The target is an entry in PermanentUnlocks, so a test can plant or look up the raw value.
 * Counting save requests tells a call that wrote something from one that changed nothing.
 */
#include "progression/TimeX2Boost.h"

#include <gtest/gtest.h>

#include <string>

#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "progression/ModeProgress.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class TimeX2BoostTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerSaveDirtySignal::Requested().Add([this] { ++saveRequests_; });
    }

    static void SetStage(int stage) { ProcessPlayerData().Stage.SetValue(stage); }
    static bool HasKey() {
        return ProcessPlayerData().PermanentUnlocks.ContainsKey(std::string(TimeX2Boost::TargetStageKey));
    }

    int saveRequests_ = 0;
};

TEST_F(TimeX2BoostTest, AfterTrainingAtStage40TheGameRunsDoubleUntilStage40) {
    TimeX2Boost::BeginCatchUp(40);
    struct Case {
        int stage;
        float multiplier;
    };
    for (const Case& c : {Case{1, 2}, Case{39, 2}, Case{40, 1}, Case{41, 1}}) {
        SetStage(c.stage);
        EXPECT_FLOAT_EQ(TimeX2Boost::GameplaySpeedMultiplier(), c.multiplier) << c.stage;
        EXPECT_EQ(TimeX2Boost::IsActive(), c.multiplier == 2) << c.stage;
    }
    EXPECT_EQ(TimeX2Boost::TargetStage(), 40);  // kept after the catch-up
}

TEST_F(TimeX2BoostTest, ALaterTrainingAtALowerStageNeverLowersTheTarget) {
    TimeX2Boost::BeginCatchUp(40);
    EXPECT_EQ(saveRequests_, 1);
    // 12 is below the stored 40 and the next call only equals it, so neither writes and the count
    // stays at 1.
    TimeX2Boost::BeginCatchUp(12);
    TimeX2Boost::BeginCatchUp(40);
    EXPECT_EQ(TimeX2Boost::TargetStage(), 40);
    EXPECT_EQ(saveRequests_, 1);
    TimeX2Boost::BeginCatchUp(55);
    EXPECT_EQ(TimeX2Boost::TargetStage(), 55);
    EXPECT_EQ(saveRequests_, 2);
}

TEST_F(TimeX2BoostTest, ATargetBelowTwoIsNoCatchUp) {
    TimeX2Boost::BeginCatchUp(1);
    EXPECT_FALSE(HasKey());
    EXPECT_EQ(saveRequests_, 0);

    // A planted negative target reads as 0, and the next call with a target below two removes the
    // key, which costs one save request.
    ProcessPlayerData().PermanentUnlocks.Set(std::string(TimeX2Boost::TargetStageKey), -7);
    EXPECT_EQ(TimeX2Boost::TargetStage(), 0);
    TimeX2Boost::BeginCatchUp(1);
    EXPECT_FALSE(HasKey());
    EXPECT_EQ(saveRequests_, 1);
    EXPECT_FALSE(TimeX2Boost::IsActive());
}

TEST_F(TimeX2BoostTest, TheIdleCatchUpNeedsTheControllerOnTheIdleStage) {
    TimeX2Boost::BeginCatchUp(10);
    EXPECT_FALSE(TimeX2Boost::IsIdleCatchUpActive());  // no controller yet

    ContentType content = ContentType::Idle;
    ModeProgress::Install(
        {.contentControllerExists = [] { return true; }, .currentContent = [&content] { return content; }});
    EXPECT_TRUE(TimeX2Boost::IsIdleCatchUpActive());
    content = ContentType::Boss;
    EXPECT_FALSE(TimeX2Boost::IsIdleCatchUpActive());
    // Leaving the idle stage ends only the idle catch-up; the multiplier looks at the stage and
    // the target alone.
    EXPECT_FLOAT_EQ(TimeX2Boost::GameplaySpeedMultiplier(), 2);
}

}  // namespace
}  // namespace quorbit
