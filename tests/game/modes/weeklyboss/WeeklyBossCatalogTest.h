#pragma once
// Fixture of the weekly boss catalogue tests: both tables written into a temporary assets folder, three
// playable floors by default, and the message of an expected data error.

#include <functional>
#include <string>

#include "core/data/GameDataRequirements.h"
#include "core/resources/ResourceManager.h"
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/ErrorOf.h"

namespace testing_support {

class WeeklyBossCatalogTest : public EngineTest {
protected:
    static constexpr const char* RewardHeader =
        "Floor,ClearReward,FirstClearReward,Dungeon_Monday_Coin,Dungeon_Tuesday_Coin,Dungeon_Wednesday_Coin,"
        "Dungeon_Thursday_Coin,Dungeon_Friday_Coin,Dungeon_Saturday_Coin,Dungeon_Sunday_Coin";
    static constexpr const char* SundayCores = "\"PurpleCore,GreenCore,PinkCore\"";

    // One reward line paying the weekdays' usual cores, with the Sunday cell as given.
    static std::string RewardLine(int floor, const std::string& clear, const std::string& firstClear,
                                  const std::string& sunday = SundayCores) {
        return std::to_string(floor) + "," + clear + "," + firstClear +
               ",PurpleCore,GreenCore,PinkCore,PurpleCore,GreenCore,PinkCore," + sunday;
    }

    static std::string DefaultMonsters() { return "Floor,Monster_Hp\n1,1000\n2,2000\n3,3000\n"; }
    static std::string DefaultRewards() {
        return std::string(RewardHeader) + "\n" + RewardLine(1, "10", "20") + "\n" + RewardLine(2, "12", "24") + "\n" +
               RewardLine(3, "14", "28") + "\n";
    }

    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        SetTables(DefaultMonsters(), DefaultRewards());
    }

    // Replaces both tables and forgets what the catalogue loaded.
    void SetTables(const std::string& monsters, const std::string& rewards) {
        assets_.Set(std::string(quorbit::WeeklyBossDataCatalog::MonsterResourcePath), monsters);
        assets_.Set(std::string(quorbit::WeeklyBossDataCatalog::RewardResourcePath), rewards);
        quorbit::ResourceManager::ResetSharedCache();
        quorbit::WeeklyBossDataCatalog::ResetStatics();
    }

    // The message of the data error the call throws; empty when it throws none.
    static std::string ErrorOf(const std::function<void()>& call) {
        return testing_support::ErrorOf<quorbit::GameDataError>(call);
    }

    AssetFolder assets_;
};

}  // namespace testing_support
