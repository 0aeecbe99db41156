#pragma once
// Fixture of the content design and entry tests: a server clock set by day and the Content rows of every
// mode (Boss and Challenge hold their entry until the run ends, MilkyWay has a boosted limit, Invasion is
// unlimited).

#include <cstdint>
#include <string>

#include "core/data/rows/ContentRow.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/DailyTest.h"

namespace testing_support {

class ContentTableTest : public DailyTest {
protected:
    static constexpr const char* Header =
        "Content,DesignNameKo,DesignNameEn,DisplayKey,UnlockStage,TimeLimit,TargetCount,EntryLimit,AdEntryLimit,"
        "PackageEntryLimit,RewardCurrency,RewardAmount,RewardAdMultiplier,SuccessRule,ConsumesEntryOnEnd,"
        "MovementRule,Notes\n";

    void SetUp() override {
        DailyTest::SetUp();
        SetContentRows(
            "Idle,방치 스테이지,Idle,content_idle,1-1,120,25,0,0,0,Gold,0,2,ClearAll,FALSE,Straight,\n"
            "Boss,보스 토벌,Boss,content_boss,6-1,60,1,3,2,0,Star,0,2,KillBoss,TRUE,Free,\n"
            "MilkyWay,은하수 광산,Mine,content_milkyway,3-1,60,127,3,1,4,Diamond,0,2,TimeOver,FALSE,Free,\n"
            "Challenge,도전의 탑,Tower,content_challenge,1-3,90,20,5,2,0,Star,50,3,ClearAll,TRUE,Straight,\n"
            "Invasion,침공,Invasion,content_invasion,12,75,100,0,0,0, ruby ,0,2,ClearAll,FALSE,Free,\n");
    }

    // Replaces the Content table with these rows under the full header.
    void SetContentRows(const std::string& rows) { SetTable<quorbit::ContentRow>("Content", Header + rows); }

    static void PutStage(std::int32_t stage) { quorbit::ProcessPlayerData().Stage.SetValue(stage); }
};

}  // namespace testing_support
