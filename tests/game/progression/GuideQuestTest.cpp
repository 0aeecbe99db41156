/*
 * Runs the guide quests on small tables and checks what starts, events, reads and claims leave in
 * the player data. A saved index picks the current normal quest; when that track is used up, the
 * repeat track takes over and goes round. Progress is saved under "N:" or "R:" plus the number of
 * the condition within the current quest, so a following quest uses the same keys again. Visible
 * is more than a read: it can store progress taken from the game state, pass over quests and begin
 * a new day. Tests therefore depend on when it is called.
 */
#include "progression/GuideQuest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/shop/ShopManager.h"
#include "game/progression/GuideQuestTest.h"
#include "progression/ItemText.h"
#include "progression/ModeProgress.h"
#include "progression/Skins.h"
#include "progression/Training.h"
#include "progression/TutorialProgress.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

using G = WeaponGrade;
using R = GuideQuestClaimResult;

// One training completes this quest. Together with RepeatTrain it makes the smallest table that
// loads, as both tracks must be present.
constexpr const char* TrainQuest = "1,Train,training::1:accumulate,Star,30";
constexpr const char* RepeatTrain = "R1,Train again,training::1:accumulate,Star,5";

class GuideQuestModelTest : public testing_support::GuideQuestTest {
protected:
    static std::int32_t NormalIndex() { return Data().GuideQuestNormalIndex.Value(); }
    // Gives -1 for a key that is not saved, so a missing entry can be told from a saved 0.
    static std::int32_t Saved(const PlayerData::IntMap& map, const std::string& key) {
        std::int32_t value = -1;
        map.TryGetValue(key, value);
        return value;
    }
    static std::vector<std::string> ProgressKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, value] : Data().GuideQuestProgress) keys.push_back(key);
        return keys;
    }
    // Completes and claims the shown training quest.
    static void TrainAndClaim() {
        // One raise is enough because the training quests in these tables have a goal of 1.
        Training::Completed().Raise();
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
    }
    static void OwnWeapon(std::int32_t id, G grade) {
        Data().OwnedWeapons.Add(EncodeWeapon({id, grade, WeaponType::Projectile}));
        // Moves the id counter along with the weapon, so callers pass rising ids.
        Data().WeaponNextId.SetValue(id);
    }
};

TEST_F(GuideQuestModelTest, AFirstStartBeginsAtTheTutorialHeadOnlyForTheTutorialCohort) {
    SetQuests({"T1,,enemy_kill::2:accumulate,Star,10", "t2,,training::1:accumulate,Star,10", TrainQuest, RepeatTrain});
    // Cohort 1 starts at index 0, the quest T1. Cohort -1 starts at index 2, past both T1 and t2,
    // so the tutorial prefix is matched in either case.
    for (const auto& [cohort, index] : {std::pair{1, 0}, std::pair{-1, 2}}) {
        // Back to "never set up"; otherwise the second round would keep the index of the first.
        Data().GuideQuestInitialized.SetValue(0);
        Data().TutorialCohort.SetValue(cohort);
        GuideQuest::Initialize();
        EXPECT_EQ(NormalIndex(), index) << cohort;
        EXPECT_EQ(Data().GuideQuestInitialized.Value(), 2);
    }
}

TEST_F(GuideQuestModelTest, AnEarlierLayoutMovesToTheCurrentOneOnce) {
    SetQuests({TrainQuest, RepeatTrain});
    const struct {
        // Only layout 1 is converted, and there only from index 35 on: 35 becomes 36 while 34
        // stays. Layouts 2 and 3 keep their index, and 0 or less counts as never set up and starts
        // over at 0. The table has a single normal quest, so Initialize also keeps an index that
        // lies past the track's end.
        std::int32_t layout;
        std::int32_t index;
        std::int32_t expected;
    } cases[] = {{1, 35, 36}, {1, 34, 34}, {2, 35, 35}, {3, 35, 35}, {-1, 35, 0}, {0, 35, 0}};
    for (const auto& c : cases) {
        Data().GuideQuestInitialized.SetValue(c.layout);
        Data().GuideQuestNormalIndex.SetValue(c.index);
        GuideQuest::Initialize();
        GuideQuest::Initialize();  // the layout is current now
        EXPECT_EQ(NormalIndex(), c.expected) << c.layout << " " << c.index;
        // A layout number above 2 is kept, so a save with layout 3 is not marked down.
        EXPECT_EQ(Data().GuideQuestInitialized.Value(), std::max(2, c.layout));
    }
}

TEST_F(GuideQuestModelTest, ANeverSetUpSaveStartsWithFreshTracksAndCounters) {
    SetQuests({TrainQuest, RepeatTrain});
    // Leftovers that a fresh start must not take over; GuideQuestInitialized itself is left
    // untouched.
    Data().GuideQuestRepeatIndex.SetValue(3);
    Data().GuideQuestRepeatCycle.SetValue(2);
    Data().GuideQuestProgress.Set("R:0", 9);
    Data().GuideQuestRepeatDailyClaims.Set("R5", 2);
    Data().GuideQuestRepeatCarryoverCredits.Set("R5", 1);
    Start();
    EXPECT_EQ(Data().GuideQuestRepeatIndex.Value(), 0);
    EXPECT_EQ(Data().GuideQuestRepeatCycle.Value(), 0);
    // The old "R:0" entry is gone, and the current normal quest already has its own entry.
    EXPECT_EQ(ProgressKeys(), (std::vector<std::string>{"N:0"}));
    EXPECT_EQ(Data().GuideQuestDailyClaimTrackingInitialized.Value(), 1);
    EXPECT_EQ(Data().GuideQuestRepeatDailyClaims.Count(), 0u);
    EXPECT_EQ(Data().GuideQuestRepeatCarryoverCredits.Count(), 0u);
    EXPECT_EQ(Data().GuideQuestRepeatDailyDate.Value(), "20261226");
}

TEST_F(GuideQuestModelTest, TheFirstTutorialQuestWaitsHiddenAndFrozenForTheMovementLesson) {
    SetQuests({"T1,Defeat 2,enemy_kill::2:accumulate,Star,10", TrainQuest, RepeatTrain});
    Data().TutorialCohort.SetValue(1);
    Start();
    EXPECT_FALSE(GuideQuest::Visible().IsValid());
    // These kills are lost: the quest shows 0 once the lesson is done, not progress saved up while
    // hidden.
    Kill(3);
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::Failed);
    // Neither a save nor a Changed was recorded for the hidden quest.
    EXPECT_TRUE(journal_.empty());

    TutorialProgress::MarkMovementLessonCompleted();
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed"}));
    GuideQuestState shown = GuideQuest::Visible();
    EXPECT_EQ(shown.QuestId, "T1");
    EXPECT_EQ(shown.Progress, (std::vector<std::int64_t>{0}));
    Kill(3);
    shown = GuideQuest::Visible();
    // Three kills against a goal of 2 give 2, as progress stops at the goal.
    EXPECT_EQ(shown.Progress, (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(shown.Completed);
}

TEST_F(GuideQuestModelTest, ConditionsTheGameStateAnswersTakeTheirProgressFromIt) {
    // The first seven conditions can be answered from the game state. The last, enemy_kill, only
    // grows by events and stays at 0 here.
    SetQuests({"1,All,stage_reached::10:highest|stage_clear::8:highest|upgrade_level:Attack:4:highest|"
               "upgrade_level:any:9:highest|content_clear:boss:3:highest|content_clear:nowhere:1:highest|"
               "weapon_equipped_min_grade:b:2:highest|enemy_kill::5:accumulate,Star,1",
               RepeatTrain});
    Data().Stage.SetValue(12);
    // A best of 6 alone would give stage_clear 6. The expected 8, its goal, shows that the current
    // stage of 12 also counts.
    Data().AchievementCounters.Set("main_stage_best", 6);
    Data().UpgradeLevels.Set("Attack", 2);
    // Makes "any" give 5, the highest single level, and not 7, the sum with Attack.
    Data().UpgradeLevels.Set("GoldGain", 5);
    ModeProgress::Install({.contentClears = [](ContentType content) { return content == ContentType::Boss ? 2 : 0; }});
    OwnWeapon(1, G::A);
    // Grade C is below the asked grade B, so only the first weapon counts.
    OwnWeapon(2, G::C);
    Data().EquippedWeapons.Add("1");
    Data().EquippedWeapons.Add("2");
    Start();

    const GuideQuestState shown = GuideQuest::Visible();
    // Stage 12 is cut to the goal of 10, and the unknown content "nowhere" gives 0 instead of an
    // error.
    EXPECT_EQ(shown.Progress, (std::vector<std::int64_t>{10, 8, 2, 5, 2, 0, 1, 0}));
    EXPECT_EQ(shown.Goals, (std::vector<std::int64_t>{10, 8, 4, 9, 3, 1, 2, 5}));
    EXPECT_FALSE(shown.Completed);
    EXPECT_TRUE(shown.ShowsProgress);
    // What was read from the state is also saved, not just shown.
    EXPECT_EQ(Saved(Data().GuideQuestProgress, "N:0"), 10);

    // Progress read from the state only ever rises.
    Data().UpgradeLevels.Set("Attack", 1);
    // The saved 2 wins over the lower level of 1.
    EXPECT_EQ(GuideQuest::Visible().Progress[2], 2);
}

TEST_F(GuideQuestModelTest, AClaimPaysTheRowOnceThenTheNextQuestShowsWithFreshProgress) {
    SetQuests({"1,Train,training::1:accumulate|stage_reached::1:highest|enemy_kill::1:accumulate,Star,30",
               "2,Kill,enemy_kill::4:accumulate,Star,40", RepeatTrain});
    Start();
    Kill(1);
    // One kill is not enough: a claim needs all conditions met, and the training is still open.
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::Failed);
    Training::Completed().Raise();
    journal_.clear();

    ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
    EXPECT_EQ(Stars::Amount(), 30);
    // Changed comes last, so its listeners already see the paid reward and the next quest.
    EXPECT_EQ(journal_.back(), "changed");
    EXPECT_EQ(NormalIndex(), 1);
    // The claimed quest had three conditions. Its "N:1" and "N:2" must go, and "N:0" now belongs
    // to the next quest, which starts again at 0.
    EXPECT_EQ(ProgressKeys(), (std::vector<std::string>{"N:0"}));
    const GuideQuestState next = GuideQuest::Visible();
    EXPECT_EQ(next.QuestId, "2");
    EXPECT_EQ(next.Progress, (std::vector<std::int64_t>{0}));
    // A second claim meets quest 2 with 0 of 4 kills, so it fails and the stars stay at 30.
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::Failed);
    EXPECT_EQ(Stars::Amount(), 30);
}

TEST_F(GuideQuestModelTest, ABatchThatAlsoCatchesUpWithTheStateSavesOnce) {
    SetQuests({"1,Reach and kill,stage_reached::10:highest|enemy_kill::5:accumulate,Star,30", RepeatTrain});
    Start();
    // Changes the state without a quest signal, so this progress waits for the next batch.
    Data().Stage.SetValue(6);
    Kill(1);
    // The kill's batch brings both conditions up to date, stage to 6 and kills to 1, with a single
    // save ahead of a single Changed.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed"}));
    EXPECT_EQ(GuideQuest::Visible().Progress, (std::vector<std::int64_t>{6, 1}));
}

TEST_F(GuideQuestModelTest, EachSignalBatchReadsTheSaveAsItIsNow) {
    SetQuests({"1,Kill,enemy_kill::5:accumulate,Star,30", "2,Kill more,enemy_kill::9:accumulate,Star,40",
               RepeatTrain});
    Start();
    Kill(1);
    // Written past the guide quests, as a restored save would.
    Data().GuideQuestProgress.Set("N:0", 3);
    Kill(1);
    // 3 as written plus one kill. A count held in memory since the first kill would have given 2.
    EXPECT_EQ(Saved(Data().GuideQuestProgress, "N:0"), 4);
    // The quest index is read anew as well: the next kill counts for quest 2, from 7 to 8, just
    // below its goal of 9.
    Data().GuideQuestNormalIndex.SetValue(1);
    Data().GuideQuestProgress.Set("N:0", 7);
    Kill(1);
    const GuideQuestState shown = GuideQuest::Visible();
    EXPECT_EQ(shown.QuestId, "2");
    EXPECT_EQ(shown.Progress, (std::vector<std::int64_t>{8}));
}

TEST_F(GuideQuestModelTest, ARefusedClaimLeavesTheQuestCompleteForLater) {
    // The table loads with a reward type that cannot be paid, so the fault only shows at the
    // claim.
    SetQuests({"1,Train,training::1:accumulate,Nothing,30", RepeatTrain});
    Start();
    Training::Completed().Raise();
    journal_.clear();
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::Failed);  // no such reward
    {
        // Kept in a named variable so that it lives through the claim below; a discarded temporary
        // would end at once.
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("test");
        EXPECT_EQ(GuideQuest::ClaimVisible(), R::Failed);
    }
    // Refused claims must leave no trace, neither a save nor a Changed.
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(NormalIndex(), 0);
    EXPECT_TRUE(GuideQuest::Visible().Completed);
}

TEST_F(GuideQuestModelTest, AClaimStartedInsideAClaimIsRefused) {
    // The second quest also asks for one training, so the handler can complete it while the first
    // claim is still running.
    SetQuests({TrainQuest, "2,Train,training::1:accumulate,Star,40", RepeatTrain});
    Start();
    Training::Completed().Raise();
    std::vector<R> inner;
    // Added only after the first quest is complete, so its first run falls within the claim.
    GuideQuest::Changed().Add([&] {
        Training::Completed().Raise();
        inner.push_back(GuideQuest::ClaimVisible());
    });
    ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(inner.front(), R::Failed);
    // Only the first quest's 30 were paid, not the 40 of the second.
    EXPECT_EQ(Stars::Amount(), 30);
}

TEST_F(GuideQuestModelTest, TheSkinQuestIsSkippedOnceEverySkinIsOwnedAndAPurchaseCountsOnce) {
    SetTable<SkinRow>("Skin",
                      "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
                      "1,k,0,0,0,0,1,1\n2,k,100,0,0,0,2,2\n3,k,100,0,0,0,3,3\n");
    SetQuests({"7,Buy skins,skin_buy::2:accumulate,Star,50", "8,Train,training::1:accumulate,Star,60", RepeatTrain});
    Start();
    // Exactly enough for the two skins at 100 each, so any quest reward would show in the final
    // balance.
    Stars::Add(200);
    ASSERT_TRUE(Skins::Purchase("2"));
    GuideQuestState shown = GuideQuest::Visible();
    EXPECT_EQ(shown.QuestId, "7");
    // One purchase counts as 1, although it changes both the owned skins and the purchase event.
    EXPECT_EQ(shown.Progress, (std::vector<std::int64_t>{1}));

    // The purchase that owns every skin counts, and the quest is skipped from then on.
    ASSERT_TRUE(Skins::Purchase("3"));
    EXPECT_EQ(Saved(Data().GuideQuestProgress, "N:0"), 2);
    // The purchase alone does not move the index. The skip happens on the next read, which is why
    // the index is checked before and after VisibleId.
    EXPECT_EQ(NormalIndex(), 0);
    EXPECT_EQ(VisibleId(), "8");
    EXPECT_EQ(NormalIndex(), 1);
    // The skipped quest paid nothing: its reward of 50 is lost, not granted.
    EXPECT_EQ(Stars::Amount(), 0);
}

TEST_F(GuideQuestModelTest, TheWeaponChoiceNeedsAFreeCellAndGrantsOneGradeBWeapon) {
    SetQuests({"9,Merge B,weapon_merge_grade:b:1:accumulate,weapon_select_b,1", TrainQuest, RepeatTrain});
    Start();
    // The grade must match exactly; a merge into the better grade A does not count for "b".
    Weapons::Merged().Raise(G::A);
    EXPECT_FALSE(GuideQuest::Visible().Completed);
    Weapons::Merged().Raise(G::B);
    // This reward cannot be paid by a claim. The result asks for a choice, and the quest stays
    // current until SelectBWeapon succeeds.
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::WeaponSelectionRequired);
    EXPECT_EQ(NormalIndex(), 0);

    // Fills each inventory slot with grade D, which leaves no cell for the reward and no grade B
    // to be mistaken for it.
    for (std::int32_t id = 1; id <= Weapons::MaxInventorySlots; ++id) OwnWeapon(id, G::D);
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::WeaponSelectionRequired);
    EXPECT_FALSE(GuideQuest::SelectBWeapon(WeaponType::Laser));

    Data().OwnedWeapons.RemoveAt(0);
    journal_.clear();
    ASSERT_TRUE(GuideQuest::SelectBWeapon(WeaponType::Laser));
    // The others are all grade D, so a weapon of at least B can only be the one granted.
    EXPECT_TRUE(Weapons::HasOwnedAtLeast(G::B));
    EXPECT_EQ(Weapons::Owned().back().Type, WeaponType::Laser);
    EXPECT_EQ(NormalIndex(), 1);
    EXPECT_EQ(journal_.back(), "changed");
    // The quest has moved on to the training one, so the choice cannot be made twice.
    EXPECT_FALSE(GuideQuest::SelectBWeapon(WeaponType::Laser));
}

// Sixteen unequipped weapons of which no two could merge: grades D to ZZ once and the top grade four times.
TEST_F(GuideQuestModelTest, QuestsAboutMakingWeaponsCompleteOrSkipOnceNoWeaponCanBeMade) {
    SetQuests({"3,Merge,weapon_merge::2:accumulate,Star,40", "9,Merge B,weapon_merge_grade:b:1:accumulate,weapon_select_b,1",
               TrainQuest, RepeatTrain});
    std::int32_t id = 0;
    // Counts through the enum values, so this relies on the grades being numbered from 0 without
    // gaps up to ZZZ.
    for (int grade = 0; grade < static_cast<int>(G::ZZZ); ++grade) OwnWeapon(++id, static_cast<G>(grade));
    while (id < Weapons::MaxInventorySlots) OwnWeapon(++id, G::ZZZ);
    // The rest of the test means nothing unless this holds, so it stops here otherwise.
    ASSERT_FALSE(Weapons::CanEventuallyCreateOrMerge());
    Start();
    // The merge quest counts as complete with no merge made, so it still pays; the weapon choice
    // after it is passed over instead.
    EXPECT_TRUE(GuideQuest::Visible().Completed);
    ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
    EXPECT_EQ(VisibleId(), "1");  // the weapon choice went by without a grant
    EXPECT_EQ(Weapons::Owned().size(), 16u);
}

class GuideQuestDailyRepeatTest : public GuideQuestModelTest {
protected:
    void SetUp() override {
        GuideQuestModelTest::SetUp();
        // The repeat order is R1, R5, R2, so one claimed R1 leads to the daily quest and R2 shows
        // when R5 is left.
        SetQuests({TrainQuest, RepeatTrain, "R5,Free stars,shop_daily_reward::1:accumulate,Star,20",
                   "R2,Train more,training::1:accumulate,Star,5"});
        Start();
        TrainAndClaim();  // the normal track is done
    }
    void ClaimFreeStars(int times) {
        for (int i = 0; i < times; ++i) shop_.IncrementFreeCountToday(ShopManager::DailyFreeStarKey);
    }
};

TEST_F(GuideQuestDailyRepeatTest, FreeUsesBeforeTheQuestCameRoundDoNotCount) {
    ClaimFreeStars(2);
    TrainAndClaim();  // R1, arriving at R5 with the day's two uses made
    // On arrival the uses already made are written down as claimed, which leaves nothing to earn
    // that day, so the track goes straight on to R2.
    EXPECT_EQ(Saved(Data().GuideQuestRepeatDailyClaims, "R5"), 2);
    EXPECT_EQ(VisibleId(), "R2");
    EXPECT_EQ(Data().GuideQuestRepeatIndex.Value(), 2);
}

TEST_F(GuideQuestDailyRepeatTest, EachFreeUseAfterArrivalIsPaidAndSeveralArePaidAtOnce) {
    const struct {
        int uses;
        std::int64_t paid;
    } cases[] = {{1, 20}, {2, 40}};
    for (const auto& c : cases) {
        // The number of uses doubles as the day number, 1 and then 2, so each case begins on a new
        // day.
        SetDay(c.uses);  // a fresh day's uses
        while (VisibleId() != "R1") TrainAndClaim();
        TrainAndClaim();
        ASSERT_EQ(VisibleId(), "R5");
        // Nothing has been used since arrival, so the quest must wait.
        EXPECT_FALSE(GuideQuest::Visible().Completed);
        ClaimFreeStars(c.uses);
        const GuideQuestState shown = GuideQuest::Visible();
        EXPECT_TRUE(shown.Completed);
        // The amount shown is 20 for each unpaid use, so two uses show 40 and are paid in one
        // claim.
        EXPECT_EQ(shown.RewardAmount, c.paid);
        // The training claims of this loop pay stars too, so only the difference is compared.
        const std::int32_t before = Stars::Amount();
        ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
        EXPECT_EQ(Stars::Amount() - before, c.paid);
        EXPECT_EQ(Saved(Data().GuideQuestRepeatDailyClaims, "R5"), c.uses);
        EXPECT_EQ(VisibleId(), "R2");
    }
}

TEST_F(GuideQuestDailyRepeatTest, ANewDayClearsTheClaimsAndUnknownTimeRefusesTheClaim) {
    TrainAndClaim();
    ClaimFreeStars(1);
    ASSERT_TRUE(GuideQuest::Visible().Completed);

    // Leaves the server time unknown. The claim then fails without losing the quest, which is paid
    // once the day is known again.
    clock_->now.reset();
    EXPECT_EQ(GuideQuest::ClaimVisible(), R::Failed);
    EXPECT_EQ(VisibleId(), "R5");

    SetDay(0);
    ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
    EXPECT_EQ(Data().GuideQuestRepeatDailyClaims.Count(), 1u);
    SetDay(1);
    // Called for its effect alone: reading the quest on a new day empties the claims and stores
    // the new date.
    GuideQuest::Visible();
    EXPECT_EQ(Data().GuideQuestRepeatDailyClaims.Count(), 0u);
    EXPECT_EQ(Data().GuideQuestRepeatDailyDate.Value(), "20261227");
}

// A save from before the daily counters: today's uses count as claimed, less the one a complete, current
// capped quest still waits to be paid for.
TEST_F(GuideQuestDailyRepeatTest, CountersAddedToAnOldSaveKeepTheWaitingClaim) {
    // With 2 uses and one waiting claim, 2 - 1 = 1 counts as claimed and no credit is needed. With
    // 0 uses there is none to subtract from, so the waiting claim is kept as a credit of 1.
    const struct {
        std::int32_t usedToday;
        std::int32_t claims;
        std::int32_t carry;
    } cases[] = {{2, 1, -1}, {0, 0, 1}};
    for (const auto& c : cases) {
        // Index 1 is R5, and the saved progress of 1 makes it complete, which is the waiting
        // claim.
        Data().GuideQuestRepeatIndex.SetValue(1);
        Data().GuideQuestProgress.Set("R:0", 1);
        Data().ShopFreeDate.SetValue("20261226");
        Data().ShopFreeCountsDaily.Set(std::string(ShopManager::DailyFreeStarKey), c.usedToday);
        // This count belongs to R7, whose claims are set up although the table has no such row.
        Data().ShopFreeCountsDaily.Set("medal_draw", 1);
        Data().GuideQuestDailyClaimTrackingInitialized.SetValue(0);
        // An old credit that must not survive: it is replaced by 1 or dropped.
        Data().GuideQuestRepeatCarryoverCredits.Set("R5", 4);

        const GuideQuestState shown = GuideQuest::Visible();
        EXPECT_EQ(Saved(Data().GuideQuestRepeatDailyClaims, "R5"), c.claims);
        EXPECT_EQ(Saved(Data().GuideQuestRepeatDailyClaims, "R7"), 1);
        EXPECT_EQ(Saved(Data().GuideQuestRepeatCarryoverCredits, "R5"), c.carry);
        EXPECT_EQ(shown.QuestId, "R5");
        EXPECT_TRUE(shown.Completed);
        // Just the one waiting claim is paid, even with two uses on record.
        EXPECT_EQ(shown.RewardAmount, 20);

        ASSERT_EQ(GuideQuest::ClaimVisible(), R::Claimed);
        EXPECT_EQ(Saved(Data().GuideQuestRepeatCarryoverCredits, "R5"), -1);
        // The first case rises from 1 to 2 when paid. The second pays from the credit, so its
        // claims stay at 0.
        EXPECT_EQ(Saved(Data().GuideQuestRepeatDailyClaims, "R5"), c.usedToday);
    }
}

}  // namespace
}  // namespace quorbit
