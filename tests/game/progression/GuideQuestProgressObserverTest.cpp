/*
 * Raises gameplay events one at a time and checks which quest conditions move, by how much, and
 * with how many Changed raises. A single normal quest carries the whole condition list, so the
 * effect of an event can be read from the progress of the visible quest. Positions in that list
 * are the shared key: SetUp writes the conditions in list order, Gained returns its differences in
 * that order and Only builds the expected values the same way. Progress piles up over the cases,
 * which is why differences are compared and not totals.
 */
#include "progression/GuideQuestProgressObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data/rows/MedalRow.h"
#include "core/shop/ShopManager.h"
#include "game/progression/GuideQuestTest.h"
#include "progression/Engines.h"
#include "progression/ItemText.h"
#include "progression/Medals.h"
#include "progression/Skins.h"
#include "progression/Training.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

// One accumulating condition per signal the observer sends, in this order.
const std::vector<std::string> Conditions = {
    "enemy_kill:",           "training:",
    "weapon_create:",        "weapon_merge:",
    "weapon_merge_grade:s",  "weapon_equipped:",
    "weapon_equipped_min_grade:b", "weapon_equipped_min_grade:a",
    "engine_upgrade:",       "engine_equipped:",
    "medal_draw:free",       "medal_draw:premium",
    "medal_owned:",          "skin_buy:",
    "upgrade_any:",          "upgrade_level:speed",
    "upgrade_level:any",     "content_enter:milkyway",
    "content_progress:boss", "content_clear:invasion",
    "content_clear:boss",    "stage_clear:",
    "stage_reached:",        "shop_daily_reward:",
};

class GuideQuestProgressObserverTest : public testing_support::GuideQuestTest {
protected:
    void SetUp() override {
        GuideQuestTest::SetUp();
        // Defines PawD, the medal that the owned entries "1|PawD" and "2|PawD" name.
        SetTable<MedalRow>("Medal", "Name,Localize,Grade,CritChance,CritMultiplier\nPawD,k,D,1,1\n");
        SetDrawConfig(R"({"_medal":{"_dailyFreeDrawLimit":2,"_starCost":50,"_maxOwned":10,)"
                      R"("_freeProbabilities":[{"_grade":"D","_percent":100}],)"
                      R"("_premiumProbabilities":[{"_grade":"D","_percent":100}]}})");
        std::string conditions;
        for (const std::string& condition : Conditions) {
            // Joins the entries with "|" and adds goal and mode. "enemy_kill:" becomes
            // "enemy_kill::1000000:accumulate" with an empty target, while "medal_draw:free"
            // becomes "medal_draw:free:1000000:accumulate". An entry without a target therefore
            // has to end in a colon. The goal is huge because progress stops at the goal, and a
            // small one would cut the differences short.
            conditions += (conditions.empty() ? "" : "|") + condition + ":1000000:accumulate";
        }
        // R1 plays no part in the checks, but a table without a repeat track is refused.
        SetQuests({"1,All," + conditions + ",Star,1", "R1,,training::1:accumulate,Star,1"});
        Start();
    }

    // The progress each condition gained, by condition, with the Changed raises it took.
    std::vector<std::int64_t> Gained(const std::function<void()>& raise) {
        // Read before the journal is cleared, so whatever this read itself records is not counted.
        const std::vector<std::int64_t> before = GuideQuest::Visible().Progress;
        journal_.clear();
        raise();
        // Read before the Changed raises are counted, so a raise caused by this read would show up
        // in changes_ too.
        std::vector<std::int64_t> gained = GuideQuest::Visible().Progress;
        for (std::size_t i = 0; i < gained.size(); ++i) gained[i] -= before[i];
        changes_ = std::count(journal_.begin(), journal_.end(), "changed");
        return gained;
    }
    // Builds a full vector of expected gains, zero wherever nothing is named. Only({{"training:",
    // 1}}) sets index 1 and leaves the rest at 0, so a signal that reaches an extra condition
    // fails the comparison.
    static std::vector<std::int64_t> Only(std::vector<std::pair<std::string, std::int64_t>> amounts) {
        std::vector<std::int64_t> gained(Conditions.size(), 0);
        for (const auto& [condition, amount] : amounts) {
            // The position found is used as an index without a check, so each name must be spelt
            // exactly as in Conditions, colon included.
            gained[std::find(Conditions.begin(), Conditions.end(), condition) - Conditions.begin()] = amount;
        }
        return gained;
    }

    // Holds the count of the latest Gained call only.
    long changes_ = 0;
};

TEST_F(GuideQuestProgressObserverTest, EachEventSendsItsSignalsAsOneBatch) {
    PlayerData& data = Data();
    // All three weapons are equipped, so the equip event reports 3 in total, 2 of at least grade B
    // (A and B) and 1 of at least grade A.
    for (const auto& [id, grade] : {std::pair{1, WeaponGrade::A}, std::pair{2, WeaponGrade::B}, std::pair{3, WeaponGrade::D}}) {
        data.OwnedWeapons.Add(EncodeWeapon({id, grade, WeaponType::Spread}));
        data.EquippedWeapons.Add(std::to_string(id));
    }
    data.OwnedEngines.Add("1|0|1");
    data.EquippedEngines.Add("1");
    // Two medals are owned from the start. The draw cases only raise the event and add no medal,
    // so medal_owned gains 2 each time: the number owned, not the number drawn.
    data.OwnedMedals.Add("1|PawD");
    data.OwnedMedals.Add("2|PawD");

    const struct {
        std::string event;
        std::function<void()> raise;
        // The amounts come from the event where it carries one: the speed upgrade raised with 7
        // adds 7 to its own level and to "any", but 1 to upgrade_any. Stage advanced with 4 and 5
        // adds 4 to stage_clear and 5 to stage_reached. A boss clear with 3 also counts as 1
        // content_progress, whereas the invasion clear touches its clear condition alone. Other
        // free counts than the daily stars move nothing.
        std::vector<std::int64_t> gained;
    } cases[] = {
        {"enemy defeated", [] { GameplayEvents::EnemyDefeated().Raise(); }, Only({{"enemy_kill:", 1}})},
        {"training", [] { Training::Completed().Raise(); }, Only({{"training:", 1}})},
        {"weapon created", [] { Weapons::Created().Raise(); }, Only({{"weapon_create:", 1}})},
        {"merged into S", [] { Weapons::Merged().Raise(WeaponGrade::S); },
         Only({{"weapon_merge:", 1}, {"weapon_merge_grade:s", 1}})},
        {"weapons equipped", [] { Weapons::EquippedChanged().Raise(); },
         Only({{"weapon_equipped:", 3}, {"weapon_equipped_min_grade:b", 2}, {"weapon_equipped_min_grade:a", 1}})},
        {"engine upgraded", [] { Engines::Upgraded().Raise(); }, Only({{"engine_upgrade:", 1}})},
        {"engines equipped", [] { Engines::EquippedChanged().Raise(); }, Only({{"engine_equipped:", 1}})},
        {"free medal", [] { Medals::Drawn().Raise(true); }, Only({{"medal_draw:free", 1}, {"medal_owned:", 2}})},
        {"star medal", [] { Medals::Drawn().Raise(false); }, Only({{"medal_draw:premium", 1}, {"medal_owned:", 2}})},
        {"skin bought", [] { Skins::Purchased().Raise(); }, Only({{"skin_buy:", 1}})},
        {"speed bought", [] { Upgrades::GoldUpgraded().Raise(UpgradeId::Speed, 7); },
         Only({{"upgrade_any:", 1}, {"upgrade_level:speed", 7}, {"upgrade_level:any", 7}})},
        {"content entered", [] { GameplayEvents::ContentEntered().Raise(ContentType::MilkyWay); },
         Only({{"content_enter:milkyway", 1}})},
        {"content progressed", [] { GameplayEvents::ContentProgressed().Raise(ContentType::Boss); },
         Only({{"content_progress:boss", 1}})},
        {"invasion cleared", [] { GameplayEvents::InvasionStageCleared().Raise(4); },
         Only({{"content_clear:invasion", 4}})},
        {"content cleared", [] { GameplayEvents::ContentCleared().Raise(ContentType::Boss, 3); },
         Only({{"content_clear:boss", 3}, {"content_progress:boss", 1}})},
        {"stage advanced", [] { GameplayEvents::MainStageAdvanced().Raise(4, 5); },
         Only({{"stage_clear:", 4}, {"stage_reached:", 5}})},
        {"free stars", [this] { shop_.IncrementFreeCountToday(ShopManager::DailyFreeStarKey); },
         Only({{"shop_daily_reward:", 1}})},
        {"other free count", [this] { shop_.IncrementFreeCountToday("training_ad_x3"); }, Only({})},
    };
    for (const auto& c : cases) {
        // Must run before the next check, since this call sets changes_.
        EXPECT_EQ(Gained(c.raise), c.gained) << c.event;
        // One raise per event however many conditions it moves, and none when nothing moved. The
        // speed upgrade moves three conditions and still raises Changed once.
        EXPECT_EQ(changes_, c.gained == Only({}) ? 0 : 1) << c.event;
    }
}

}  // namespace
}  // namespace quorbit
