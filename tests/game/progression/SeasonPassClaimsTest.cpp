/*
 * Follows season pass rewards from progress to payment. Reported kills, upgrades and draws
 * complete quests, whose claims pay stars or pass experience, and experience opens levels that pay
 * on a normal and a VIP track. Claims are stored for each quest and for each level and track,
 * which blocks a second payment except for the VIP-plus re-claim. A refused grant stores nothing,
 * so it can be tried again. Once the rewards of both tracks are taken, the pass can be reset and
 * played again.
 */
#include "progression/SeasonPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "game/progression/SeasonPassTest.h"

namespace quorbit {
namespace {

using SeasonPassClaimsTest = testing_support::SeasonPassTest;

// Completes all three quests: three kills, two upgrades and a draw.
void CompleteQuests() {
    SeasonPass::ReportKillEnemy(3);
    SeasonPass::ReportUpgrade(2);
    SeasonPass::ReportDraw(1);
}

TEST_F(SeasonPassClaimsTest, ClaimAllTakesEveryClaimTheOwnedPassesAllow) {
    const struct {
        const char* name;
        bool vip;
        bool vipPlus;
        // Counts payments, not quests. Without a pass, quests 1 and 2 can be claimed; VIP adds
        // quest 3, and VIP-plus adds quest 3 and two re-claims. Owning VIP besides VIP-plus brings
        // nothing more.
        std::int32_t claims;
        std::int32_t stars;
    } cases[] = {
        {"no pass", false, false, 2, 10},
        {"VIP", true, false, 3, 30},
        // Quest 1 pays 10 then its re-claim 50, quest 3 20 then 5; quest 2 has no re-claim reward.
        {"VIP-plus", false, true, 5, 85},
        {"both", true, true, 5, 85},
    };
    int day = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDay(day++);  // a new day for each: the quests start again
        Own(c.vip, c.vipPlus);
        CompleteQuests();
        // Stars and experience carry over from case to case, so only the differences are compared.
        const std::int32_t stars = Stars::Amount();
        const std::int32_t exp = SeasonPass::Exp();
        EXPECT_EQ(SeasonPass::ClaimAllQuests(), c.claims);
        EXPECT_EQ(Stars::Amount() - stars, c.stars);
        // Quest 2 pays its 10 experience once in every case, since it has no re-claim.
        EXPECT_EQ(SeasonPass::Exp() - exp, 10);
        EXPECT_EQ(SeasonPass::ClaimAllQuests(), 0);
        EXPECT_FALSE(SeasonPass::HasClaimableQuestReward());
    }
}

TEST_F(SeasonPassClaimsTest, AVipPlusQuestIsClaimedTwiceTheSecondTimeForItsReclaimReward) {
    Own(false, true);
    SeasonPass::ReportKillEnemy(2);
    EXPECT_FALSE(SeasonPass::ClaimQuest(1));
    SeasonPass::ReportKillEnemy(1);
    // Recording starts after the kills, so the journal holds only what the claim causes.
    RecordPass();

    SeasonPassQuestState state = SeasonPass::QuestState(Quest(1));
    EXPECT_TRUE(state.IsClaimable);
    // VIP-plus makes two payments available at once, but each ClaimQuest call takes just one of
    // them.
    EXPECT_EQ(state.ClaimableCount, 2);
    EXPECT_FALSE(state.HasVipPlusReclaim);
    ASSERT_TRUE(SeasonPass::ClaimQuest(1));
    EXPECT_EQ(Stars::Amount(), 10);
    // The claim is saved before listeners hear of it.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed", "claimable"}));

    state = SeasonPass::QuestState(Quest(1));
    // Set only between the first claim and the second.
    EXPECT_TRUE(state.HasVipPlusReclaim);
    EXPECT_EQ(state.ClaimedCount, 1);
    ASSERT_TRUE(SeasonPass::ClaimQuest(1));
    EXPECT_EQ(Stars::Amount(), 60);
    EXPECT_FALSE(SeasonPass::QuestState(Quest(1)).IsClaimable);
    EXPECT_FALSE(SeasonPass::ClaimQuest(1));
    // The stored value is the number of times the quest was claimed today.
    EXPECT_EQ(Data().SeasonPassQuestClaims["daily:1"], 2);
}

TEST_F(SeasonPassClaimsTest, AVipQuestNeedsEitherPass) {
    SeasonPass::ReportDraw(1);
    // Completion and entitlement are separate: the draw counts without a pass, but the claim is
    // refused.
    EXPECT_TRUE(SeasonPass::QuestState(Quest(3)).IsCompleted);
    EXPECT_FALSE(SeasonPass::QuestState(Quest(3)).IsEntitled);
    EXPECT_FALSE(SeasonPass::ClaimQuest(3));
    EXPECT_FALSE(SeasonPass::HasClaimableQuestReward());

    // Buying a pass after the quest was completed is enough; the draw need not be reported again.
    Own(false, true);
    EXPECT_TRUE(SeasonPass::HasClaimableQuestReward());
    EXPECT_TRUE(SeasonPass::ClaimQuest(3));
    EXPECT_EQ(Stars::Amount(), 20);
    EXPECT_FALSE(SeasonPass::ClaimQuest(99));
}

TEST_F(SeasonPassClaimsTest, APassExperienceRewardIsGrantedAsItsCellShowsIt) {
    SeasonPass::SetExpMultiplier(1.5f);
    SeasonPass::ReportUpgrade(2);
    // 10 × 1.5 = 15. The shown count and the granted experience have to agree.
    EXPECT_EQ(SeasonPass::DisplayRewardCount(Quest(2)->RewardType, Quest(2)->RewardCount), 15);
    ASSERT_TRUE(SeasonPass::ClaimQuest(2));
    EXPECT_EQ(SeasonPass::Exp(), 15);
}

// The wallets refuse while the account gate is closed; the claim stays open for later.
TEST_F(SeasonPassClaimsTest, ARefusedGrantRecordsNoClaim) {
    SeasonPass::ReportKillEnemy(3);
    RecordPass();
    {
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
        EXPECT_FALSE(SeasonPass::ClaimQuest(1));
        // Level 1 needs no experience, so only the closed gate can refuse it.
        EXPECT_FALSE(SeasonPass::ClaimLevelReward(1, SeasonPassRewardTrack::Normal));
        EXPECT_EQ(SeasonPass::ClaimAllQuests(), 0);
    }
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(Data().SeasonPassQuestClaims.Count(), 0u);
    EXPECT_EQ(Data().SeasonPassRewardClaims.Count(), 0u);
    EXPECT_TRUE(SeasonPass::ClaimQuest(1));
    EXPECT_TRUE(SeasonPass::ClaimLevelReward(1, SeasonPassRewardTrack::Normal));
}

// The first claim opens the VIP-plus re-claim, which a listener of its events cannot take while it runs.
TEST_F(SeasonPassClaimsTest, AClaimStartedFromItsOwnEventsIsRefused) {
    Own(false, true);
    SeasonPass::ReportKillEnemy(3);
    std::vector<bool> nested;
    engine::ScopedConnection<> reenter(SeasonPass::Changed(), [&] { nested.push_back(SeasonPass::ClaimQuest(1)); });
    ASSERT_TRUE(SeasonPass::ClaimQuest(1));
    // Exactly one entry: the refused inner claim raises no Changed event of its own, which would
    // have called this listener again.
    EXPECT_EQ(nested, (std::vector<bool>{false}));
    // The guard is lifted once the first claim returns, so the re-claim now pays 50 on top of 10.
    ASSERT_TRUE(SeasonPass::ClaimQuest(1));
    EXPECT_EQ(Stars::Amount(), 60);
}

TEST_F(SeasonPassClaimsTest, LevelsNeedTheSumOfTheirStepsAndPayEachTrackOnce) {
    const struct {
        // The steps are 0, 100, 0 and 50, which add up to 0, 100, 100 and 150. Levels below 1 need
        // nothing, and levels above the last need the same as the last.
        int level;
        std::int32_t required;
    } levels[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 100}, {3, 100}, {4, 150}, {99, 150}};
    for (const auto& c : levels) EXPECT_EQ(SeasonPass::RequiredExpFor(c.level), c.required) << c.level;
    EXPECT_EQ(SeasonPass::MaxLevel(), 4);

    EXPECT_TRUE(SeasonPass::LevelState(Level(1)).NormalClaimable);
    EXPECT_FALSE(SeasonPass::LevelState(Level(1)).VipClaimable);
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(1, SeasonPassRewardTrack::Vip));
    EXPECT_TRUE(SeasonPass::ClaimLevelReward(1, SeasonPassRewardTrack::Normal));
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(1, SeasonPassRewardTrack::Normal));
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(2, SeasonPassRewardTrack::Normal));
    EXPECT_EQ(Stars::Amount(), 30);

    // This call makes the VIP pass owned; false is not the ownership value, as the VIP claim below
    // succeeds.
    SeasonPass::SetVipOwned(false);
    // Reaches levels 2 and 3 together, because level 3 adds no experience of its own. Level 4
    // would need 150.
    SeasonPass::AddExp(100, false);
    EXPECT_TRUE(SeasonPass::ClaimLevelReward(1, SeasonPassRewardTrack::Vip));
    EXPECT_TRUE(SeasonPass::ClaimLevelReward(2, SeasonPassRewardTrack::Normal));
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(2, SeasonPassRewardTrack::Vip));  // NONE
    EXPECT_TRUE(SeasonPass::LevelState(Level(3)).IsReached);
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(3, SeasonPassRewardTrack::Vip));  // a count of 0
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(4, SeasonPassRewardTrack::Normal));
    EXPECT_FALSE(SeasonPass::ClaimLevelReward(9, SeasonPassRewardTrack::Normal));
    EXPECT_EQ(Stars::Amount(), 110);
    EXPECT_EQ(EngineCoins::Amount(), 100);
    // Each track has its own record, keyed by level, so claiming one leaves the other open.
    EXPECT_EQ(Data().SeasonPassRewardClaims["2"], 1);
    EXPECT_EQ(Data().SeasonPassVipRewardClaims["1"], 1);
}

TEST_F(SeasonPassClaimsTest, APassWithEveryRewardClaimedStartsAgainWithinTheMonth) {
    // 150 is the total for level 4, so every level is reached.
    SeasonPass::AddExp(150, false);
    // Set away from the default so that the reset to 1000 permille below can be seen.
    SeasonPass::SetExpMultiplier(2);
    for (int level = 1; level <= 4; ++level) SeasonPass::ClaimLevelReward(level, SeasonPassRewardTrack::Normal);
    SeasonPass::ReportKillEnemy(3);
    ASSERT_TRUE(SeasonPass::ClaimQuest(1));
    EXPECT_FALSE(SeasonPass::CanResetCompletedPass());  // the VIP rewards count, owned or not
    EXPECT_FALSE(SeasonPass::TryResetCompletedPass());

    SeasonPass::SetVipOwned(false);
    // Levels 2 and 3 have nothing to pay on this track, so their claims fail and the results are
    // ignored. Such empty rewards do not hold up completion.
    for (int level = 1; level <= 4; ++level) SeasonPass::ClaimLevelReward(level, SeasonPassRewardTrack::Vip);
    EXPECT_TRUE(SeasonPass::CanResetCompletedPass());
    RecordPass();
    ASSERT_TRUE(SeasonPass::TryResetCompletedPass());
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed", "claimable"}));
    EXPECT_EQ(SeasonPass::Exp(), 0);
    EXPECT_EQ(SeasonPass::ExpMultiplierPermille(), 1000);
    // The reset also ends the VIP pass, so it has to be acquired again for the new round.
    EXPECT_FALSE(SeasonPass::VipOwned());
    EXPECT_EQ(Data().SeasonPassQuestClaims.Count(), 0u);
    EXPECT_EQ(Data().SeasonPassRewardClaims.Count(), 0u);
    EXPECT_EQ(Data().SeasonPassVipRewardClaims.Count(), 0u);
    EXPECT_EQ(Progress(1), 3);  // today's progress stays, so the quest can be claimed again
    EXPECT_TRUE(SeasonPass::ClaimQuest(1));
    // The new round has claimed no level rewards yet, so it cannot be reset again.
    EXPECT_FALSE(SeasonPass::CanResetCompletedPass());
}

TEST_F(SeasonPassClaimsTest, APassWithoutConfiguredRewardsIsNeverComplete) {
    SetTable<PassSeasonRewardRow>("Pass_Season_Reward",
                                  "Pass_Level,NeedExp,Reward,RewardCount,RewardVip,RewardVipCount\n");
    EXPECT_FALSE(SeasonPass::CanResetCompletedPass());
    // With no rows at all, the highest level falls back to 1.
    EXPECT_EQ(SeasonPass::MaxLevel(), 1);
    // A reward named None does not count even with a count of 5, and neither does an empty VIP
    // cell. With nothing to claim, the pass must not pass for fully claimed, or it could be reset
    // again and again.
    SetTable<PassSeasonRewardRow>("Pass_Season_Reward",
                                  "Pass_Level,NeedExp,Reward,RewardCount,RewardVip,RewardVipCount\n1,0,None,5,,0\n");
    EXPECT_FALSE(SeasonPass::CanResetCompletedPass());
    EXPECT_FALSE(SeasonPass::TryResetCompletedPass());
}

}  // namespace
}  // namespace quorbit
