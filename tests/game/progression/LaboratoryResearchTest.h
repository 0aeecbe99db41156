#pragma once
// Fixture of the laboratory tests: a 15-row research table (five each of purple, green and pink) in a
// temporary assets folder, the laboratory unlocked, and the researches' saved levels at hand.

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/LaboratoryResearchCatalog.h"
#include "progression/ModeProgress.h"

namespace testing_support {

class LaboratoryResearchTest : public EquipmentItemsTest {
protected:
    static constexpr const char* Header = "Id,Currency,Column,Row,Stat,ValueMode,BaseValue,RowMultiplier,FixedValue";

    // Purple: one fixed 10 per percent stat; green: offline minutes 2.5 and skip chance 30 per level, then
    // formula rows; pink: formula rows.
    static std::vector<std::string> Rows() {
        return {
            "P1,PurpleCore,1,1,Attack,Fixed,0,0,10",         "P2,PurpleCore,2,1,GoldGain,Fixed,0,0,10",
            "P3,PurpleCore,3,1,CriticalDamage,Fixed,0,0,10", "P4,PurpleCore,4,1,RebirthReward,Fixed,0,0,10",
            "P5,PurpleCore,5,1,OfflineReward,Fixed,0,0,10",  "G1,GreenCore,1,2,OfflineMaxMinutes,Fixed,0,0,2.5",
            "G2,GreenCore,2,2,StageSkipChance,Fixed,0,0,30", "G3,GreenCore,3,2,Attack,Formula,10,1,0",
            "G4,GreenCore,4,2,GoldGain,Formula,10,1,0",      "G5,GreenCore,5,2,CriticalDamage,Formula,10,1,0",
            "K1,PinkCore,1,3,Attack,Formula,5,2,0",          "K2,PinkCore,2,3,GoldGain,Formula,5,2,0",
            "K3,PinkCore,3,3,RebirthReward,Formula,5,2,0",   "K4,PinkCore,4,3,OfflineReward,Formula,5,2,0",
            "K5,PinkCore,5,3,StageSkipChance,Formula,5,2,0",
        };
    }

    static std::string Table(const std::vector<std::string>& rows) {
        std::string text = Header;
        for (const std::string& row : rows) text += "\n" + row;
        return text + "\n";
    }

    void SetUp() override {
        EquipmentItemsTest::SetUp();
        SetResearchTable(Table(Rows()));
        quorbit::ModeProgress::Install({.weeklyBossHasAnyClear = [this] { return unlocked_; }});
    }

    void SetResearchTable(const std::string& text) {
        assets_.Set(std::string(quorbit::LaboratoryResearchCatalog::ResourcePath), text);
        quorbit::ResourceManager::ResetSharedCache();
        quorbit::LaboratoryResearchCatalog::ResetStatics();
    }

    static void SetResearch(const std::string& id, std::int32_t level, std::int32_t progress = 0) {
        quorbit::PlayerData& data = quorbit::ProcessPlayerData();
        data.LaboratoryResearchLevels.Set(id, level);
        data.LaboratoryResearchProgress.Set(id, progress);
    }

    bool unlocked_ = true;
};

}  // namespace testing_support
