/*
 * Checks when features and modes open and which openings are kept for good. Most rules store a key
 * such as "Feature:Engine" or "Content:Boss" in PermanentUnlocks the first time they are found to
 * hold, and then stay open when the stage or the levels drop. Others are worked out afresh on each
 * call and leave no key. Asking can itself record an unlock, so the tests watch the number of keys
 * and the journal of save requests as well as the answer.
 */
#include "progression/Unlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/data/GameDataRequirements.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "game/progression/StageProgressTest.h"
#include "progression/ModeProgress.h"

namespace quorbit {
namespace {

class UnlocksTest : public testing_support::StageProgressTest {
protected:
    void SetUp() override {
        StageProgressTest::SetUp();
        Record(PlayerSaveDirtySignal::Requested(), "deferred save");
    }

    static std::size_t KeyCount() { return ProcessPlayerData().PermanentUnlocks.Count(); }
};

TEST_F(UnlocksTest, AStageFeatureOpensAtItsFirstStageAndIsRecordedThen) {
    const struct {
        const char* feature;
        bool (*isUnlocked)();
        std::int32_t firstStage;
    } cases[] = {
        {"Training", &Unlocks::IsTrainingUnlocked, 11},     {"Engine", &Unlocks::IsEngineUnlocked, 21},
        {"Medal", &Unlocks::IsMedalUnlocked, 26},           {"Invasion", &Unlocks::IsInvasionUnlocked, 31},
        {"WeeklyBoss", &Unlocks::IsWeeklyBossUnlocked, 61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        journal_.clear();
        // One stage too early the question must answer false and also leave no trace: no key and
        // no save request.
        PutStage(c.firstStage - 1);
        EXPECT_FALSE(c.isUnlocked());
        EXPECT_EQ(KeyCount(), 0u);
        EXPECT_TRUE(journal_.empty());

        PutStage(c.firstStage);
        EXPECT_TRUE(c.isUnlocked());
        EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked(std::string("Feature:") + c.feature));
        EXPECT_EQ(journal_, std::vector<std::string>{"deferred save"});

        // Back at stage 1 the stage rule fails, so a true answer has to come from the stored key.
        PutStage(1);
        EXPECT_TRUE(c.isUnlocked());
        // The next case expects to start with no keys at all.
        ProcessPlayerData().PermanentUnlocks.Clear();
    }
}

TEST_F(UnlocksTest, ModesOpenAtTheStageOfTheirDesignRow) {
    const struct {
        ContentType content;
        std::int32_t firstStage;
    } cases[] = {{ContentType::Boss, 16}, {ContentType::MilkyWay, 3}, {ContentType::Invasion, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Unlocks::ContentKey(c.content));
        PutStage(c.firstStage - 1);
        EXPECT_FALSE(Unlocks::IsContentUnlocked(c.content));
        EXPECT_FALSE(Unlocks::IsPermanentlyUnlocked(Unlocks::ContentKey(c.content)));
        PutStage(c.firstStage);
        EXPECT_TRUE(Unlocks::IsContentUnlocked(c.content));
        EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked(Unlocks::ContentKey(c.content)));
    }
}

TEST_F(UnlocksTest, AModeWithoutAReadableDesignRowIsAnError) {
    // The replacement table has a Boss row with a stage that cannot be read and no MilkyWay row,
    // so each of the two failures shows its own message.
    SetTable<ContentRow>("Content", "Content,DesignNameKo,DesignNameEn,DisplayKey,UnlockStage\nBoss,k,e,d,6-9\n");
    EXPECT_EQ(ErrorOf<GameDataError>([] { Unlocks::IsContentUnlocked(ContentType::Boss); }),
              "Invalid Content UnlockStage '6-9'. Expected chapter-stage, for example 6-1.");
    EXPECT_EQ(ErrorOf<GameDataError>([] { Unlocks::IsContentUnlocked(ContentType::MilkyWay); }),
              "Missing required Content row 'MilkyWay'.");
}

TEST_F(UnlocksTest, ChallengeNeedsThreeGoldUpgradesAndStaysOpenWithoutThem) {
    // 1 + 1 + 0 is two gold levels, one short of the three that are needed. The combat adverts
    // follow the same rule as the challenge mode.
    PutGoldLevels(1, 1, 0);
    EXPECT_FALSE(Unlocks::IsContentUnlocked(ContentType::Challenge));
    EXPECT_FALSE(Unlocks::IsCombatAdsUnlocked());
    EXPECT_EQ(KeyCount(), 0u);

    PutGoldLevels(1, 1, 1);
    EXPECT_TRUE(Unlocks::IsContentUnlocked(ContentType::Challenge));
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked("Content:Challenge"));

    // With no gold levels left, the key recorded above keeps both open.
    PutGoldLevels(0, 0, 0);
    EXPECT_TRUE(Unlocks::IsCombatAdsUnlocked());
}

TEST_F(UnlocksTest, TheIdleStageIsAlwaysOpenAndRecordsItsKey) {
    EXPECT_TRUE(Unlocks::IsContentUnlocked(ContentType::Idle));
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked("Content:Idle"));
}

TEST_F(UnlocksTest, WeaponsOpenWithTheFirstChallengeClearAndStayOpen) {
    int clears = 0;
    ModeProgress::Install({.challengeClearCount = [&clears] { return clears; }});
    EXPECT_FALSE(Unlocks::IsWeaponUnlocked());
    clears = 1;
    // Only the mount is asked about while the clear count is 1, yet the weapon is still open after
    // the count drops to 0. The mount question therefore records the weapon key.
    EXPECT_TRUE(Unlocks::IsMountUnlocked());
    clears = 0;
    EXPECT_TRUE(Unlocks::IsWeaponUnlocked());
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked("Feature:Weapon"));
}

TEST_F(UnlocksTest, LiveRulesAreReadEveryTimeAndLeaveNoKey) {
    bool weeklyBossCleared = true;
    ModeProgress::Install({.weeklyBossHasAnyClear = [&weeklyBossCleared] { return weeklyBossCleared; }});
    EXPECT_TRUE(Unlocks::IsLaboratoryUnlocked());
    weeklyBossCleared = false;
    EXPECT_FALSE(Unlocks::IsLaboratoryUnlocked());

    // CanTrain follows the stage both ways and, unlike IsTrainingUnlocked, stores nothing at stage
    // 11.
    PutStage(11);
    EXPECT_TRUE(Unlocks::CanTrain());
    PutStage(10);
    EXPECT_FALSE(Unlocks::CanTrain());

    EXPECT_FALSE(Unlocks::AreMetaIconsUnlocked());
    // An entry for the lesson is not enough; its value has to say that the lesson was completed,
    // and 0 does not.
    ProcessPlayerData().TutorialCompleted.Set("WeaponIntro", 0);
    EXPECT_FALSE(Unlocks::AreMetaIconsUnlocked());
    ProcessPlayerData().TutorialCompleted.Set("WeaponIntro", 1);
    EXPECT_TRUE(Unlocks::AreMetaIconsUnlocked());
    EXPECT_EQ(KeyCount(), 0u);
}

TEST_F(UnlocksTest, EnteringAModeOtherThanTheIdleStageIsRecordedOnce) {
    Unlocks::RecordCombatContentEntry(ContentType::Idle);
    EXPECT_FALSE(Unlocks::HasEnteredCombatContent());
    Unlocks::RecordCombatContentEntry(ContentType::Boss);
    // The first entry already set the record, so a second mode asks for no further save.
    Unlocks::RecordCombatContentEntry(ContentType::Invasion);
    EXPECT_TRUE(Unlocks::HasEnteredCombatContent());
    EXPECT_EQ(journal_, std::vector<std::string>{"deferred save"});
}

TEST_F(UnlocksTest, LeavingAnInvasionRecordsTheEngineOnceItsStageIsReached) {
    // The engine opens at stage 21, so leaving an invasion at 20 must not record it early.
    PutStage(20);
    Unlocks::RecordInvasionExit();
    EXPECT_FALSE(Unlocks::IsPermanentlyUnlocked("Feature:Engine"));
    PutStage(21);
    Unlocks::RecordInvasionExit();
    EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked("Feature:Engine"));
}

TEST_F(UnlocksTest, RecordingAtAStageRecordsEveryRuleThatHolds) {
    // Stage 31 meets the stage rules up to and including the invasion, and three gold levels open
    // the challenge. The weekly boss needs 61 and stays out, and the idle stage gets no key here,
    // which makes exactly eight.
    PutStage(31);
    PutGoldLevels(3, 0, 0);
    Unlocks::RecordCurrentUnlocks();
    for (const char* key : {"Content:Challenge", "Content:MilkyWay", "Content:Boss", "Content:Invasion",
                            "Feature:Medal", "Feature:Engine", "Feature:Invasion", "Feature:Training"})
        EXPECT_TRUE(Unlocks::IsPermanentlyUnlocked(key)) << key;
    EXPECT_EQ(KeyCount(), 8u);
}

TEST_F(UnlocksTest, AnEmptyKeyIsNeverRecorded) {
    // An empty key is dropped before anything is stored, so it causes no save request either.
    Unlocks::MarkPermanent("");
    EXPECT_EQ(KeyCount(), 0u);
    EXPECT_TRUE(journal_.empty());
}

}  // namespace
}  // namespace quorbit
