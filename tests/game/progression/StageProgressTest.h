#pragma once
// Fixture of the stage, unlock and training tests: a Content table with the modes' unlock stages, the
// stage and progress fields written directly, and the journal of events and saves.

#include <cstdint>
#include <string>

#include "core/data/rows/ContentRow.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"

namespace testing_support {

class StageProgressTest : public EquipmentItemsTest {
protected:
    // Unlock stages: Boss 4-1 (16), MilkyWay 3 (a plain number), Invasion 7-1 (31).
    static constexpr const char* kContent =
        "Content,DesignNameKo,DesignNameEn,DisplayKey,UnlockStage\n"
        "Idle,k,e,content_idle,1-1\nBoss,k,e,content_boss,4-1\nMilkyWay,k,e,content_milkyway,3\n"
        "Challenge,k,e,content_challenge,1-3\nInvasion,k,e,content_invasion,7-1\n";

    void SetUp() override {
        EquipmentItemsTest::SetUp();
        SetTable<quorbit::ContentRow>("Content", kContent);
    }

    static void PutStage(std::int32_t stage) { quorbit::ProcessPlayerData().Stage.SetValue(stage); }
    static void PutFailedStage(std::int32_t stage) { quorbit::ProcessPlayerData().LastFailedStage.SetValue(stage); }
    static void PutBestCleared(std::int32_t stage) {
        quorbit::ProcessPlayerData().AchievementCounters.Set("main_stage_best", stage);
    }
    static void PutGoldLevels(std::int32_t attack, std::int32_t speed, std::int32_t goldGain) {
        quorbit::PlayerData& data = quorbit::ProcessPlayerData();
        data.UpgradeLevels.Set("Attack", attack);
        data.UpgradeLevels.Set("Speed", speed);
        data.UpgradeLevels.Set("GoldGain", goldGain);
    }
};

}  // namespace testing_support
