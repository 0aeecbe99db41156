/*
 * Checks how reports of player actions become quest progress, save requests and events of the
 * season pass. Most tests call the SeasonPass hooks directly, and one goes through the game code
 * that leads to them. The base fixture opens the season and the day first, and RecordPass then
 * starts an empty journal, so an expected list holds just what the reports after it caused. The
 * order inside such a list is part of the check.
 */
#include "progression/SeasonPass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/data/UpgradeId.h"
#include "core/data/rows/ContentRow.h"
#include "core/simulator/SimulatorRuntime.h"
#include "game/progression/SeasonPassTest.h"
#include "progression/Stage.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"
#include "root/GameAdPolicyServices.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {
namespace {

// Starts with the three quests of the base fixture; a test that needs all eight types swaps in
// EveryType itself.
class SeasonPassReportsTest : public testing_support::SeasonPassTest {
protected:
    // One quest of every reported type, each done at the first report; aliases where the design tables use them.
    static constexpr const char* EveryType =
        "Quest_Number,IsVIP,Quest_Type,Description,Localize,Quest_Count,Reward_Type,Reward_Count,Get_Again,"
        "Get_Again_Reward_Count\n"
        "1,FALSE,Kill_Enemy,d,k,1,Star,1,FALSE,0\n"
        "2,FALSE,stage-clear,d,k,1,Star,1,FALSE,0\n"
        "3,FALSE,Training,d,k,1,Star,1,FALSE,0\n"
        "4,FALSE,milkyway,d,k,1,Star,1,FALSE,0\n"
        "5,FALSE,Watch Ad,d,k,1,Star,1,FALSE,0\n"
        "6,FALSE,gacha,d,k,1,Star,1,FALSE,0\n"
        "7,FALSE,IAP,d,k,1,Star,1,FALSE,0\n"
        "8,FALSE, UPGRADE ,d,k,1,Star,1,FALSE,0\n";

    // Slot n holds quest n + 1, the same order as the hooks in the first test, so a hook's index
    // is also its quest's index.
    static std::vector<std::int32_t> AllProgress() {
        std::vector<std::int32_t> progress;
        for (int quest = 1; quest <= 8; ++quest) progress.push_back(Progress(quest));
        return progress;
    }
};

TEST_F(SeasonPassReportsTest, EveryHookCountsTheQuestsOfItsType) {
    SetTable<PassSeasonQuestRow>("Pass_Season_Quest", EveryType);
    const std::function<void()> hooks[] = {
        [] { SeasonPass::ReportKillEnemy(1); }, [] { SeasonPass::ReportStageClear(1); },
        [] { SeasonPass::ReportTraining(1); },  [] { SeasonPass::ReportMilkyWay(1); },
        [] { SeasonPass::ReportAdWatch(1); },   [] { SeasonPass::ReportDraw(1); },
        [] { SeasonPass::ReportPurchase(1); },  [] { SeasonPass::ReportUpgrade(1); },
    };
    // The ones pile up: after the third hook the list reads 1,1,1,0,0,0,0,0. Comparing all eight
    // values also catches a hook that counts a quest of another type.
    std::vector<std::int32_t> expected(8, 0);
    for (std::size_t hook = 0; hook < std::size(hooks); ++hook) {
        hooks[hook]();
        expected[hook] = 1;
        EXPECT_EQ(AllProgress(), expected) << "hook " << hook;
    }
}

// The sites that report: a paid kill, a main stage advance, a paid advert, a weapon draw, a bought upgrade.
TEST_F(SeasonPassReportsTest, TheReportingSitesReachThePass) {
    SetTable<PassSeasonQuestRow>("Pass_Season_Quest", EveryType);
    // The stage advance records the modes' unlocks.
    SetTable<ContentRow>("Content",
                         "Content,DesignNameKo,DesignNameEn,DisplayKey,UnlockStage\nIdle,k,e,i,1-1\nBoss,k,e,b,4-1\n"
                         "MilkyWay,k,e,m,3\nChallenge,k,e,c,1-3\nInvasion,k,e,v,7-1\n");
    GoldWallet::Add(1'000'000, "test");
    GameAdPolicyServices adPolicy;
    const struct {
        const char* site;
        int quest;
        std::function<void()> report;
    } sites[] = {
        {"kill", 1, [] { StageTargetServices::Current().ReportKillEnemy(1); }},
        {"stage advance", 2, [] { Stage::Advance(1); }},
        {"advert", 5, [&] { adPolicy.ReportAdWatch(1); }},
        {"weapon draw", 6, [] { ASSERT_TRUE(Weapons::GrantDrawn()); }},
        {"upgrade", 8, [] { ASSERT_TRUE(Upgrades::TryBuyGold(UpgradeId::Attack)); }},
    };
    for (const auto& site : sites) {
        SCOPED_TRACE(site.site);
        // Still zero here means that none of the earlier sites counted this quest by mistake.
        EXPECT_EQ(Progress(site.quest), 0);
        // A failed ASSERT_TRUE inside a lambda leaves only the lambda, so the progress check below
        // still runs.
        site.report();
        EXPECT_EQ(Progress(site.quest), 1);
    }
}

TEST_F(SeasonPassReportsTest, ACompletingReportSavesAndAnnouncesProgressAloneOnlyAsksForASave) {
    RecordPass();
    // Quest 2 needs two upgrades, so this is 1 of 2: progress without a completion.
    SeasonPass::ReportUpgrade(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"dirty"}));

    journal_.clear();
    // 2 of 2 completes the quest, which turns the deferred request into an immediate save and
    // raises both events.
    SeasonPass::ReportUpgrade(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed", "claimable"}));

    journal_.clear();
    SeasonPass::ReportUpgrade(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"dirty"}));
    EXPECT_EQ(Progress(2), 3);  // counting on past the target

    // Kills come with every broken target: they never save at once.
    journal_.clear();
    // Three kills at once complete quest 1 (target 3), so both events come, yet the save stays a
    // deferred request.
    SeasonPass::ReportKillEnemy(3);
    EXPECT_EQ(journal_, (std::vector<std::string>{"dirty", "changed", "claimable"}));
}

// A VIP quest completes without a pass, but it does not become claimable.
TEST_F(SeasonPassReportsTest, ACompletionThatOpensNoClaimLeavesTheClaimableSetAlone) {
    RecordPass();
    // One draw completes quest 3, whose target is 1.
    SeasonPass::ReportDraw(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed"}));
}

TEST_F(SeasonPassReportsTest, ReportsThatCountNothingChangeNothing) {
    RecordPass();
    SeasonPass::ReportPurchase(1);  // no quest of that type
    SeasonPass::ReportKillEnemy(0);
    SeasonPass::ReportKillEnemy(-3);
    // While the simulator is active even a valid count is ignored. It is switched off again so
    // that the last report below runs under normal conditions.
    SimulatorRuntime::SetActive(true);
    SeasonPass::ReportKillEnemy(3);
    SimulatorRuntime::SetActive(false);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(Progress(1), 0);

    // With the counter at the largest 32-bit value, one more kill would overflow. The value holds,
    // and as nothing changed there is no event and no save request.
    Data().SeasonPassQuestProgress.Set("daily:1", 2147483647);
    SeasonPass::ReportKillEnemy(1);
    EXPECT_EQ(Progress(1), 2147483647);
    EXPECT_TRUE(journal_.empty());
}

}  // namespace
}  // namespace quorbit
