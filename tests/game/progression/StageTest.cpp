/*
 * Tests the main stage: its labels and monster values, the ways it moves, the failure record, and
 * the skipping of stages cleared before. Tests put a stage straight into the save, call a Stage
 * method and compare the stored result with the journal of events and saves. A skip follows a
 * fixed path: PrepareOnlineStageAdvance decides it, BeginResultPresentation shows or drops it, and
 * ConsumeOnlineStageAdvanceCount hands out the count once for Advance.
 */
#include "progression/Stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/StageProgressTest.h"
#include "progression/ModeProgress.h"
#include "progression/Unlocks.h"

namespace quorbit {
namespace {

constexpr std::int32_t MaxStage = std::numeric_limits<std::int32_t>::max();

class StageTest : public testing_support::StageProgressTest {
protected:
    // Writes both stage numbers into the journal, as in "Advanced 8->14", so a test can check the
    // values and the order against "Changed".
    void SetUp() override {
        StageProgressTest::SetUp();
        Record(Stage::Changed(), "Changed");
        Stage::Advanced().Add([this](std::int32_t previous, std::int32_t current) {
            journal_.push_back("Advanced " + std::to_string(previous) + "->" + std::to_string(current));
        });
    }
};

TEST_F(StageTest, LabelsCountFiveStagesToAChapter) {
    const struct {
        std::int32_t stored, current, chapter, inChapter;
        const char* label;
    } cases[] = {
        {-3, 1, 1, 1, "1-1"},
        {0, 1, 1, 1, "1-1"},
        {1, 1, 1, 1, "1-1"},
        {5, 5, 1, 5, "1-5"},
        {6, 6, 2, 1, "2-1"},
        {26, 26, 6, 1, "6-1"},
        {MaxStage, MaxStage, 429496730, 2, "429496730-2"},
    };
    // The chapter is (stage - 1) / 5 + 1 and the place in it (stage - 1) % 5 + 1, so 26 is 6-1.
    // Subtracting first also keeps the largest stage from overflowing. Label receives the raw
    // stored value, so it has to raise -3 and 0 to stage 1 itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PutStage(c.stored);
        EXPECT_EQ(Stage::Current(), c.current);
        EXPECT_EQ(Stage::ChapterOf(Stage::Current()), c.chapter);
        EXPECT_EQ(Stage::StageInChapter(Stage::Current()), c.inChapter);
        EXPECT_EQ(Stage::Label(c.stored), c.label);
    }
}

TEST_F(StageTest, ALabelNamesTheStageItWasMadeFrom) {
    const struct {
        const char* text;
        std::optional<std::int32_t> stage;
    } cases[] = {
        {"6-1", 26},
        {" 2-3 ", 8},
        {"1-5", 5},
        {"7", 7},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"6-0", std::nullopt},
        {"6-6", std::nullopt},
        {"0-1", std::nullopt},
        {"a-1", std::nullopt},
        {"6-", std::nullopt},
        {"", std::nullopt},
    };
    // "6-1" is (6 - 1) * 5 + 1 = 26, and a plain number is the stage itself. The second part must
    // be 1 to 5, so "6-0" and "6-6" give nothing rather than a neighbouring chapter's stage.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Stage::FromLabel(c.text), c.stage);
    }
    // The round trip includes both sides of a chapter border, 5 and 6.
    for (std::int32_t stage : {1, 5, 6, 26, 61}) EXPECT_EQ(Stage::FromLabel(Stage::Label(stage)), stage);
}

TEST_F(StageTest, MonsterValuesTripleEveryChapter) {
    const struct {
        std::int32_t stage;
        int variant;
        std::int64_t hp, gold;
    } cases[] = {
        {1, 0, 100, 20}, {1, 1, 100, 20}, {5, 2, 250, 36},    {3, 3, 750, 60},
        {2, 9, 750, 60}, {6, 1, 300, 60}, {11, 2, 2250, 324},
    };
    // Stage 11 is in chapter 3, so variant 2 has 250 * 3 * 3 = 2250 health and 36 * 9 = 324 gold.
    // Variant 0 gives the values of 1, and 9 those of 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.variant));
        EXPECT_EQ(Stage::MonsterHp(c.stage, c.variant).ToLongClamped(), c.hp);
        EXPECT_EQ(Stage::MonsterDropGold(c.stage, c.variant).ToLongClamped(), c.gold);
    }
    EXPECT_EQ(Stage::BossHp(5).ToLongClamped(), 7500);
    // One stage later but in the next chapter, so the boss triples as well.
    EXPECT_EQ(Stage::BossHp(6).ToLongClamped(), 22500);
}

TEST_F(StageTest, AdvanceMovesAtLeastOneStageAndSaturates) {
    const struct {
        std::int32_t from;
        int count;
        std::int32_t to;
    } cases[] = {
        {3, 0, 4}, {3, 1, 4}, {3, 2, 5}, {3, -5, 4}, {0, 1, 2}, {MaxStage - 1, 2, MaxStage}, {MaxStage, 1, MaxStage}};
    // A count below 1 moves one stage, and a stored 0 counts as stage 1, hence 2. At the top the
    // stage holds instead of overflowing, yet "Changed" is still raised. Advance itself raises no
    // "Advanced" event.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "+" + std::to_string(c.count));
        PutStage(c.from);
        journal_.clear();
        Stage::Advance(c.count);
        EXPECT_EQ(Stage::Current(), c.to);
        EXPECT_EQ(journal_, std::vector<std::string>{"Changed"});
    }
}

TEST_F(StageTest, ClearingTheFailedStageOrABetterOneDropsTheFailureRecord) {
    const struct {
        std::int32_t cleared, failed, failedAfter;
    } cases[] = {{12, 12, 0}, {13, 12, 0}, {11, 12, 12}, {12, 0, 0}};
    // The stage being left is compared, not the one reached: leaving 11 for 12 keeps a failure at
    // 12. Zero means no record.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cleared) + " failed " + std::to_string(c.failed));
        PutStage(c.cleared);
        PutFailedStage(c.failed);
        Stage::Advance(1);
        EXPECT_EQ(Stage::LastFailedStage(), c.failedAfter);
    }
}

TEST_F(StageTest, AFailureIsStoredAndSavedOnlyWhenItChanges) {
    // Stage 0 is stored as 1, so the repeated 1 below is no change; only this call and the one
    // with 7 save.
    Stage::RecordFailedStage(0);
    EXPECT_EQ(Stage::LastFailedStage(), 1);
    Stage::RecordFailedStage(1);
    Stage::RecordFailedStage(7);
    EXPECT_EQ(Stage::LastFailedStage(), 7);
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "save"}));
}

TEST_F(StageTest, AdvancingRecordsTheUnlocksReached) {
    // Training, Engine and Medal each check another way of moving: a normal advance, an offline
    // advance and the developer jump. All of them must record unlocks.
    PutStage(10);
    Stage::Advance(1);
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked(Unlocks::FeatureKey("Training")));
    PutStage(19);
    Stage::AdvanceOfflineTo(21);
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked(Unlocks::FeatureKey("Engine")));
    Stage::SetForDebug(26);
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked(Unlocks::FeatureKey("Medal")));
}

TEST_F(StageTest, OfflineAdvanceMovesOnlyForwardAndAnnouncesTheMove) {
    PutStage(8);
    PutFailedStage(5);
    // The same stage and an earlier one are both ignored without an event.
    Stage::AdvanceOfflineTo(8);
    Stage::AdvanceOfflineTo(3);
    EXPECT_EQ(Stage::Current(), 8);
    EXPECT_TRUE(journal_.empty());

    Stage::AdvanceOfflineTo(14);
    EXPECT_EQ(Stage::Current(), 14);
    // Unlike Advance, moving offline past the failed stage keeps the failure record.
    EXPECT_EQ(Stage::LastFailedStage(), 5);
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "Advanced 8->14"}));
}

TEST_F(StageTest, AdvancedIsRaisedOnlyForAStepForward) {
    Stage::NotifyAdvanced(4, 4);
    Stage::NotifyAdvanced(4, 3);
    Stage::NotifyAdvanced(4, 6);
    EXPECT_EQ(journal_, std::vector<std::string>{"Advanced 4->6"});
}

TEST_F(StageTest, TheResetAndTheDeveloperJumpStoreAValidStage) {
    PutStage(40);
    Stage::ResetToStart();
    // Reads the save field itself, because Current would show 1 even for an invalid stored value.
    EXPECT_EQ(ProcessPlayerData().Stage.Value(), 1);
    Stage::SetForDebug(-4);
    EXPECT_EQ(ProcessPlayerData().Stage.Value(), 1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "Changed"}));
}

TEST_F(StageTest, TargetCountAndBossComeFromTheFormationsElse200AndNoBoss) {
    EXPECT_EQ(Stage::TargetCount(7), Stage::TargetsPerStage);
    EXPECT_EQ(Stage::TargetCount(7), 200);
    EXPECT_FALSE(Stage::HasBoss(5));

    // The formations answer for stage 5 only; an empty target count makes stage 6 fall back to
    // 200.
    ModeProgress::Install({
        .formationTargetCount = [](int stage) { return stage == 5 ? std::optional<int>(31) : std::nullopt; },
        .formationHasBoss = [](int stage) { return stage == 5; },
    });
    EXPECT_EQ(Stage::TargetCount(5), 31);
    EXPECT_TRUE(Stage::HasBoss(5));
    EXPECT_EQ(Stage::TargetCount(6), 200);
    EXPECT_FALSE(Stage::HasBoss(6));
}

// Adds a listener for the result presentation, which notes the outcome and whether a skip was
// shown.
class StageSkipTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Stage::ResultPresentationStarted().Add([this](bool cleared, bool skip) {
            results_.push_back(std::string(cleared ? "cleared" : "failed") + (skip ? " skip" : ""));
        });
    }

    // The laboratory's roll, succeeding.
    static int LaboratorySkips() {
        // Counts the calls, so a test can prove that the roll was not made at all.
        ++laboratoryAsked;
        return 2;
    }

    // Static because the roll is passed as a plain function without access to the fixture. The
    // value outlives a test, so whoever reads it resets it first.
    static inline int laboratoryAsked = 0;
    std::vector<std::string> results_;
};

TEST_F(StageSkipTest, AFirstTimeClearNeverAsksTheLaboratory) {
    laboratoryAsked = 0;
    // Even a best equal to the present stage 12 allows no skip.
    for (std::int32_t best : {0, 11, 12}) {
        SCOPED_TRACE(best);
        PutStage(12);
        PutBestCleared(best);
        EXPECT_FALSE(Stage::CanSkipPreviouslyClearedStage());
        Stage::PrepareOnlineStageAdvance(&LaboratorySkips);
        EXPECT_FALSE(Stage::IsPendingStageSkip());
        // Without a pending skip the count is the normal single step.
        EXPECT_EQ(Stage::ConsumeOnlineStageAdvanceCount(), 1);
    }
    EXPECT_EQ(laboratoryAsked, 0);
}

TEST_F(StageSkipTest, AStageClearedBeforeAdvancesByTheLaboratoryCountOnce) {
    PutStage(5);
    PutBestCleared(39);
    ASSERT_TRUE(Stage::CanSkipPreviouslyClearedStage());
    // The roll happens here, before the result is shown, so the presentation can already announce
    // the skip.
    Stage::PrepareOnlineStageAdvance(&LaboratorySkips);
    EXPECT_TRUE(Stage::IsPendingStageSkip());
    Stage::BeginResultPresentation(true);
    EXPECT_EQ(results_, std::vector<std::string>{"cleared skip"});

    // Taking the count also clears the pending skip: 5 + 2 = 7 now, and a second call gives 1, so
    // the same roll cannot be used twice.
    const int count = Stage::ConsumeOnlineStageAdvanceCount();
    EXPECT_EQ(count, 2);
    Stage::Advance(count);
    EXPECT_EQ(Stage::Current(), 7);
    EXPECT_FALSE(Stage::IsPendingStageSkip());
    EXPECT_EQ(Stage::ConsumeOnlineStageAdvanceCount(), 1);
}

TEST_F(StageSkipTest, AFailedResultDropsAPendingSkip) {
    PutStage(5);
    PutBestCleared(39);
    Stage::PrepareOnlineStageAdvance(&LaboratorySkips);
    // The failure removes the skip before listeners hear of it, so the note has no "skip".
    Stage::BeginResultPresentation(false);
    EXPECT_EQ(results_, std::vector<std::string>{"failed"});
    EXPECT_FALSE(Stage::IsPendingStageSkip());
    EXPECT_EQ(Stage::ConsumeOnlineStageAdvanceCount(), 1);
}

TEST_F(StageSkipTest, TheLaboratoryWithoutResearchNeverSkips) {
    PutStage(5);
    PutBestCleared(39);
    // Called without a roll, it uses the default one, which grants nothing here.
    Stage::PrepareOnlineStageAdvance();
    EXPECT_EQ(Stage::ConsumeOnlineStageAdvanceCount(), 1);
}

// Built on StageTest because the set-up of StageSkipTest already adds a listener, and the first
// check needs none.
TEST_F(StageTest, TheResultPresentationPlaysOnlyWhileSomeoneShowsIt) {
    Stage::BeginResultPresentation(true);
    EXPECT_FALSE(Stage::IsResultPresentationPlaying());

    // With a listener the presentation counts as playing until CompleteResultPresentation is
    // called, whether the stage was cleared or failed.
    engine::ScopedConnection banner(Stage::ResultPresentationStarted(), [](bool, bool) {});
    Stage::BeginResultPresentation(false);
    EXPECT_TRUE(Stage::IsResultPresentationPlaying());
    Stage::CompleteResultPresentation();
    EXPECT_FALSE(Stage::IsResultPresentationPlaying());
}

}  // namespace
}  // namespace quorbit
