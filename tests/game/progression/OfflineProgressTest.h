#pragma once
// Fixture of the offline progress and notification tests: a Content table with the idle stage's time
// limit, the balance asset's window of 60 s to 8 h, a weapon that kills any early enemy in one second,
// formation tables with a one-target wave (and a boss wave on request) read through the formation
// answers the app installs, and flow timings of exact binary fractions.

#include <cstdint>
#include <string>

#include "core/currency/GoldWallet.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/WeaponRow.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/ItemText.h"
#include "progression/ModeProgress.h"
#include "progression/TimeX2Boost.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/formations/StageFormationProgress.h"

namespace testing_support {

class OfflineProgressTest : public EquipmentItemsTest {
protected:
    static constexpr std::int64_t Now = 1'800'000'000;
    static constexpr std::int64_t EightHours = 8 * 3600;
    // One wave's entrance 0.5 s (the delay before a later wave 0.25 s), every kill 1 s, and 1 s from
    // a clear to the next stage.
    static constexpr quorbit::StageFlowTimings Timings{
        .waveIntroDuration = 0.5f, .waveDelay = 0.25f, .clearPause = 0.25f, .clearExitDuration = 0.75f};

    void SetUp() override {
        EquipmentItemsTest::SetUp();
        SetTable<quorbit::ContentRow>("Content",
                                      "Content,DesignNameKo,DesignNameEn,DisplayKey,UnlockStage,TimeLimit\n"
                                      "Idle,k,e,content_idle,1-1,120\nBoss,k,e,content_boss,4-1,60\n"
                                      "MilkyWay,k,e,content_milkyway,3,60\nChallenge,k,e,content_challenge,1-3,60\n"
                                      "Invasion,k,e,content_invasion,7-1,60\n");
        SetTable<quorbit::WeaponRow>("Weapon",
                                     "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,"
                                     "MinimumInterval,ExpectedHits\nNova,weapon_nova,D,Projectile,1e9,1,5,6,0,0.1,1\n");
        assets_.Set("Config/FeatureBalanceConfig",
                    R"({"_offlineReward": {"_minimumOfflineSeconds": 60, "_maximumOfflineSeconds": 28800}})");
        Stages(false);
        Equip(1);
    }

    // Every stage plays one wave of a single monster 1 and, with a boss, then the boss's wave.
    void Stages(bool withBoss) {
        assets_.Set("Data/Waves/Solo", "FormationId,Canvas,Scale,Row,C1\n_,,,1,1\n");
        assets_.Set("Data/Waves/Boss", "FormationId,Canvas,Scale,Row,C1\n_,,,1,1\n");
        assets_.Set("Data/Stage_Wave", std::string("Stage,Wave,FormationIds,BossFormationId\n1-1,1,Solo,") +
                                           (withBoss ? "Boss" : "") + "\n");
        quorbit::ResourceManager::ResetSharedCache();
        quorbit::GameData::LoadOptional<quorbit::StageWaveRow>("Stage_Wave");
        quorbit::GameData::AppendFolder<quorbit::FormationGridRow>("Waves");
        quorbit::StageFormationDatabase::ResetCache();
        quorbit::StageFormationProgress::Install();
        quorbit::ModeProgress::Install({.stageFlowTimings = [] { return Timings; }});
    }

    // count D Nova weapons in the equipment slots; 0 leaves them empty.
    static void Equip(int count) {
        quorbit::PlayerData& data = quorbit::ProcessPlayerData();
        data.OwnedWeapons.Clear();
        data.EquippedWeapons.Clear();
        for (int id = 1; id <= count; ++id) {
            data.OwnedWeapons.Add(
                quorbit::EncodeWeapon({id, quorbit::WeaponGrade::D, quorbit::WeaponType::Projectile}));
            data.EquippedWeapons.Add(std::to_string(id));
        }
    }

    static void PutStage(std::int32_t stage) { quorbit::ProcessPlayerData().Stage.SetValue(stage); }
    static void PutFailedStage(std::int32_t stage) { quorbit::ProcessPlayerData().LastFailedStage.SetValue(stage); }
    static void PutCatchUpTarget(int stage) {
        quorbit::ProcessPlayerData().PermanentUnlocks.Set(std::string(quorbit::TimeX2Boost::TargetStageKey), stage);
    }
    static void PutGoldLevels(int attack, int speed, int goldGain) {
        quorbit::PlayerData& data = quorbit::ProcessPlayerData();
        data.UpgradeLevels.Set("Attack", attack);
        data.UpgradeLevels.Set("Speed", speed);
        data.UpgradeLevels.Set("GoldGain", goldGain);
    }
    static void PutGold(double gold) { quorbit::GoldWallet::Set(quorbit::BigNumber::FromDouble(gold), "test"); }
};

}  // namespace testing_support
