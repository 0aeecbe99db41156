#pragma once
// Fixture of the season pass tests: three quests and four levels, the server clock at noon of 2026-12-26
// with the season and day already opened there, and the pass's events and save requests in the journal on
// demand.

#include <cstdint>
#include <string>

#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"
#include "core/resources/ResourceManager.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/DailyTest.h"
#include "progression/SeasonPass.h"

namespace testing_support {

class SeasonPassTest : public DailyTest {
protected:
    // Quest 1 re-claims for 50 with VIP-plus, quest 2 pays pass experience once, quest 3 is VIP and counts
    // draws under an alias.
    static constexpr const char* Quests =
        "Quest_Number,IsVIP,Quest_Type,Description,Localize,Quest_Count,Reward_Type,Reward_Count,Get_Again,"
        "Get_Again_Reward_Count\n"
        "1,FALSE,Kill_Enemy,Defeat 3,q1,3,Star,10,TRUE,50\n"
        "2,FALSE,upgrade,Upgrade twice,q2,2,Pass_Exp,10,FALSE,0\n"
        "3,TRUE,Gacha,Draw once,q3,1,Star,20,TRUE,5\n";
    // Level 2 has no VIP reward, level 3 a negative NeedExp and an empty VIP count.
    static constexpr const char* Levels =
        "Pass_Level,NeedExp,Reward,RewardCount,RewardVip,RewardVipCount\n"
        "1,0,Star,30,Star,80\n"
        "2,100,EngineCoin,100,NONE,5\n"
        "3,-20,Star,5,Star,0\n"
        "4,50,Star,7,EngineCoin,9\n";

    void SetUp() override {
        DailyTest::SetUp();
        SetTable<quorbit::PassSeasonQuestRow>("Pass_Season_Quest", Quests);
        SetTable<quorbit::PassSeasonRewardRow>("Pass_Season_Reward", Levels);
        SetDay(0);
        // A fresh save's first check stores the season; anything set before it would be cleared.
        quorbit::SeasonPass::RefreshDailyState();
        journal_.clear();
    }

    // The asset "Config/SeasonPassConfig", replacing an earlier one.
    void SetConfig(const std::string& json) {
        assets_.Set("Config/SeasonPassConfig", json);
        quorbit::ResourceManager::ResetSharedCache();
    }

    // Starts the journal afresh with the pass's events and save requests.
    void RecordPass() {
        journal_.clear();
        Record(quorbit::SeasonPass::Changed(), "changed");
        Record(quorbit::SeasonPass::ClaimableChanged(), "claimable");
        Record(quorbit::PlayerSaveDirtySignal::Requested(), "dirty");
    }

    static quorbit::PlayerData& Data() { return quorbit::ProcessPlayerData(); }
    static std::int32_t Progress(int quest) { return quorbit::SeasonPass::QuestState(Quest(quest)).Progress; }
    static const quorbit::PassSeasonQuestRow* Quest(int number) {
        return quorbit::GameData::Get<quorbit::PassSeasonQuestRow>(std::to_string(number));
    }
    static const quorbit::PassSeasonRewardRow* Level(int number) {
        return quorbit::GameData::Get<quorbit::PassSeasonRewardRow>(std::to_string(number));
    }
    static void Own(bool vip, bool vipPlus) {
        Data().VipPassOwned.SetValue(vip ? 1 : 0);
        Data().VipPassPlusOwned.SetValue(vipPlus ? 1 : 0);
    }
};

}  // namespace testing_support
