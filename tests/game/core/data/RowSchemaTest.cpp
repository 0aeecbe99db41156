// A row written as a CSV line and as a JSON object reads the same through the row's one column list.

#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>
#include <variant>

#include "core/data/GameDataCsv.h"
#include "core/data/GameDataJson.h"
#include "core/data/rows/BossRow.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/DailyCheckRow.h"
#include "core/data/rows/EngineRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/IAPRow.h"
#include "core/data/rows/InvasionRow.h"
#include "core/data/rows/LeaderboardRow.h"
#include "core/data/rows/MedalRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/MonsterStatRow.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/PassSeasonRewardRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/data/rows/TrainingCoinRow.h"
#include "core/data/rows/TrainingUpgradeRow.h"
#include "core/data/rows/UpgradeRow.h"
#include "core/data/rows/WeaponRow.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// Large numbers and decimals compare by their exact text (BigNumber's own comparison has a tolerance).
template <typename T>
auto Comparable(const T& value) {
    // Only the branch chosen for T is compiled, so the two can return different types, and plain
    // types such as int need no ToString(). Both texts of a BigNumber must therefore print
    // identically: a CSV "1.5e12" and a JSON "1.5e12" have to come out as the same string, not
    // merely as close values.
    if constexpr (std::is_same_v<T, BigNumber> || std::is_same_v<T, engine::Decimal>)
        return value.ToString();
    else
        return value;
}

// Every column reads the same from both texts; a row read by its one column list must also fill every column,
// so the fixture shows that each column sits where the CSV has it.
template <typename Row>
void ExpectSameRow(std::string_view csv, std::string_view json) {
    // The cells go through the CSV reader and the object through the JSON reader, with no shared
    // step between them here. Agreement below thus says that both readers put the same value in
    // the same member.
    std::vector<Row> fromCsv = GameDataCsv::ParseCsvRows<Row>(csv, "Test");
    std::vector<Row> fromJson = GameDataJson::ReadRows<Row>(json, "Test");
    // These checks guard the [0] indexing below. A failing ASSERT returns from this helper only,
    // so the remaining row types in the caller's table are still tried.
    ASSERT_EQ(fromCsv.size(), 1u);
    ASSERT_EQ(fromJson.size(), 1u);
    // A row with its default values, the baseline that shows whether the fixture really filled a
    // column.
    const Row blank{};
    // Walks the row's own schema instead of a list kept here, so a column added to a row type is
    // checked without touching this helper. The CSV and JSON fixtures must then gain a value for
    // it.
    for (const Column<Row>& column : Row::Schema()) {
        // Names the column in a failure, since the comparison below is shared by all of them and
        // its line says nothing about which one differed.
        SCOPED_TRACE(column.name);
        // The target is a variant because columns write to members of different types. The visitor
        // is instantiated once per alternative, which is why the choices inside are made with if
        // constexpr rather than at run time.
        std::visit(
            [&](const auto& what) {
                using What = std::decay_t<decltype(what)>;
                // A column whose target is monostate names no member, so there is nothing to
                // compare and it is passed over.
                if constexpr (!std::is_same_v<What, std::monostate>) {
                    // Reduces the two shapes of target to one pointer to member: it is either that
                    // pointer itself or an object carrying it in its member field. The lambda is
                    // called on the spot because the two branches yield different types and a
                    // variable can't be declared first and assigned later.
                    auto member = [&] {
                        if constexpr (std::is_member_object_pointer_v<What>)
                            return what;
                        else
                            return what.member;
                    }();
                    // Applies the same member pointer to both rows. Equality alone would also hold
                    // if both readers had left the member untouched, which is what the check
                    // against the blank row rules out.
                    EXPECT_EQ(Comparable(fromCsv[0].*member), Comparable(fromJson[0].*member));
                    // Row types that read their own CSV cells are held to equality only, so their
                    // fixtures may leave a member at its default. The other types must fill every
                    // column that has a member.
                    if constexpr (!SelfReadingCsvRow<Row>) {
                        // For this to pass, each fixture value has to differ from the member's
                        // default. That is why the Stage_Wave line uses wave 4 and the flags are
                        // written as TRUE: a 0 or FALSE would look the same as a cell that was
                        // never read.
                        EXPECT_NE(Comparable(fromCsv[0].*member), Comparable(blank.*member));
                    }
                }
            },
            column.target);
    }
}

class RowSchema : public testing_support::EngineTest {};

// Runs one fixture pair per row type, with Challenge appearing twice because its header selects
// one of two layouts, stage waves or enemy counts. To cover a new row type, add an entry here
// whose CSV and JSON describe the same single row.
TEST_F(RowSchema, EveryRowReadsTheSameFromCsvAndJson) {
    // One entry of the table below; the order of its fields is the order in which the entries are
    // initialised.
    struct Case {
        // A label for the failure trace only; it is not passed to either reader.
        const char* row;
        // Points at an instance of ExpectSameRow for the row type. The instances share one
        // signature, so entries for unrelated row types can sit in a single array and be called
        // alike.
        void (*expectSame)(std::string_view csv, std::string_view json);
        // A header line and exactly one data line, as ExpectSameRow asserts a single row. Headers
        // need not equal the JSON keys: Medal's CriticalDamage cell, 3.5, is compared with
        // CritMultiplier. A cell without a JSON key must not reach a compared member. In Upgrades,
        // 99 stands under Unused just before MoveSpeed, so a reader that slipped by one cell would
        // give MoveSpeed 99 instead of 2.
        const char* csv;
        // An array holding one object. Numbers appear both bare and quoted, as in Invasion with
        // "3e6" for MonsterHp and 1.25 for MonsterSpeed, and a quoted number may keep its grouping
        // comma, as in "1,500". Waves gives its cells as one array, [1, 0, 3], where the CSV
        // spreads them over C1 to C3.
        const char* json;
    } cases[] = {
        {"Boss", &ExpectSameRow<BossRow>, "Level,BossType,BossHp,LimitTime,Reward\n4,Golem,1.5e12,45.5,150\n",
         R"([{"Level": 4, "BossType": "Golem", "BossHp": "1.5e12", "LimitTime": 45.5, "Reward": 150}])"},
        {"Challenge, stage waves", &ExpectSameRow<ChallengeRow>,
         "Stage,Wave,FormationIds,BossFormationId\nCH01,0,Vee_T2,Boss_Core\n",
         R"([{"StageKey": "CH01", "Wave": 0, "FormationIds": "Vee_T2", "BossFormationId": "Boss_Core"}])"},
        {"Challenge, enemy counts", &ExpectSameRow<ChallengeRow>,
         "Stage,Enemy1,Enemy2,Enemy3,Type,Limit,Reward\n3,4,2,5,Slime,30,7\n",
         R"([{"Stage": 3, "Enemy1Value": 4, "Enemy2Value": 2, "Enemy3Value": 5, "EnemyType": "Slime",
              "LimitTime": 30, "ClearReward": 7}])"},
        {"Content_Pattern", &ExpectSameRow<ContentPatternRow>,
         "Content,PatternMode,RequiresWaveSheet,Columns,Rows,RefillDuration,HoldViewportY,FailViewportY,MoveSpeed,"
         "IntroDistance,IntroDuration,ColumnSpacingScale,VisibleHeightScale,BufferedTopViewportY,Notes\n"
         "Idle,FormationWaves,TRUE,5,3,0.5,0.6,0.1,1.5,2.1,0.36,1.1,1.2,0.92,grids\n",
         R"([{"Content": "Idle", "PatternMode": "FormationWaves", "RequiresWaveSheet": true, "Columns": 5,
              "Rows": 3, "RefillDuration": 0.5, "HoldViewportY": 0.6, "FailViewportY": 0.1, "MoveSpeed": 1.5,
              "IntroDistance": 2.1, "IntroDuration": 0.36, "ColumnSpacingScale": 1.1, "VisibleHeightScale": 1.2,
              "BufferedTopViewportY": 0.92, "Notes": "grids"}])"},
        {"Content", &ExpectSameRow<ContentRow>,
         "Content,DesignNameKo,DesignNameEn,DisplayKey,UnlockStage,TimeLimit,TargetCount,EntryLimit,AdEntryLimit,"
         "PackageEntryLimit,RewardCurrency,RewardAmount,RewardAdMultiplier,SuccessRule,ConsumesEntryOnEnd,"
         "MovementRule,Notes\n"
         "Boss,보스,Boss Raid,content_boss,4-1,60,1,3,2,5,Star,150,2,KillBoss,TRUE,Chase,raid\n",
         R"([{"Content": "Boss", "DesignNameKo": "보스", "DesignNameEn": "Boss Raid", "DisplayKey": "content_boss",
              "UnlockStage": "4-1", "TimeLimit": 60, "TargetCount": 1, "EntryLimit": 3, "AdEntryLimit": 2,
              "PackageEntryLimit": 5, "RewardCurrency": "Star", "RewardAmount": 150, "RewardAdMultiplier": 2,
              "SuccessRule": "KillBoss", "ConsumesEntryOnEnd": true, "MovementRule": "Chase", "Notes": "raid"}])"},
        {"Daily_Check", &ExpectSameRow<DailyCheckRow>, "Day,Reward,Count\n3,Star,\"1,200\"\n",
         R"([{"Day": 3, "Reward": "Star", "Count": "1,200"}])"},
        {"Engine", &ExpectSameRow<EngineRow>, "Name,Localize,Grade,GoldMultiplier,MoveSpeed\nE2,engine_2,ss,12.5,4\n",
         R"([{"Name": "E2", "Localize": "engine_2", "Grade": "ss", "GoldMultiplier": 12.5, "MoveSpeed": 4}])"},
        {"Waves", &ExpectSameRow<FormationGridRow>, "FormationId,Canvas,Scale,Row,C1,C2,C3,Note\nF1,c,1,2,1,0,3,x\n",
         R"([{"FormationId": "F1", "Canvas": "c", "Scale": "1", "Row": 2, "Cells": [1, 0, 3]}])"},
        {"IAP", &ExpectSameRow<IAPRow>,
         "Placement,ProductId,Contents,ProductType,Rewards,Note\nShop_Star,star_240,240 Stars,Consumable,Star:240,"
         "USD 1.99\n",
         R"([{"Placement": "Shop_Star", "ProductId": "star_240", "Contents": "240 Stars",
              "ProductType": "Consumable", "Rewards": "Star:240", "Note": "USD 1.99"}])"},
        {"Invasion", &ExpectSameRow<InvasionRow>,
         "Stage,MonsterType,MonsterValue,MonsterHp,MonsterSpeed,MonsterCount,RewardValue\n7,Drone,2,3e6,1.25,40,30\n",
         R"([{"Stage": "7", "MonsterType": "Drone", "MonsterValue": 2, "MonsterHp": "3e6", "MonsterSpeed": 1.25,
              "MonsterCount": 40, "RewardValue": 30}])"},
        {"Leaderboard", &ExpectSameRow<LeaderboardRow>,
         "Leaderboard_Id,ScoreType,ScoreOrder,ResetCycle,SeasonId,MinimumSubmitScore,PageSize,RewardGroupId,"
         "TitleLocalizeKey,DescriptionLocalizeKey,DesignStatus,DesignerNote\n"
         "stage,MainStage,Descending,None,all_time,1,30,lb_stage,lb_title,lb_desc,Live,Highest stage\n",
         R"([{"LeaderboardId": "stage", "ScoreType": "MainStage", "ScoreOrder": "Descending", "ResetCycle": "None",
              "SeasonId": "all_time", "MinimumSubmitScore": 1, "PageSize": 30, "RewardGroupId": "lb_stage",
              "TitleLocalizeKey": "lb_title", "DescriptionLocalizeKey": "lb_desc", "DesignStatus": "Live",
              "DesignerNote": "Highest stage"}])"},
        {"Medal", &ExpectSameRow<MedalRow>,
         "Name,Localize,Grade,CriticalDamage,CriticalChance\nPaw,medal_paw,A,3.5,0.65\n",
         R"([{"Name": "Paw", "Localize": "medal_paw", "Grade": "A", "CritChance": 0.65, "CritMultiplier": 3.5}])"},
        {"MilkyWay", &ExpectSameRow<MilkyWayRow>,
         "Stage,TargetCount,SplitCount,Hp,Stone1Count,Stone2Count,Stone1Reward,Stone2Reward\n2,4,3,1.5e40,3,1,0.25,"
         "1.125\n",
         R"([{"Stage": 2, "TargetCount": 4, "SplitCount": 3, "Hp": "1.5e40", "Stone1Count": 3, "Stone2Count": 1,
              "Stone1Reward": 0.25, "Stone2Reward": "1.125"}])"},
        {"Monster stats", &ExpectSameRow<MonsterStatRow>,
         "Chapter,M1Hp,M1Gold,M1Skin,M2Hp,M2Gold,M2Skin,M3Hp,M3Gold,M3Skin,BossHp\n2,300,60,a,750,108,b,2250,180,c,"
         "22500\n",
         R"([{"Chapter": 2, "Monster1Hp": 300, "Monster1DropGold": 60, "Monster1Skin": "a", "Monster2Hp": 750,
              "Monster2DropGold": 108, "Monster2Skin": "b", "Monster3Hp": 2250, "Monster3DropGold": 180,
              "Monster3Skin": "c", "BossHp": 22500}])"},
        {"Pass_Season_Quest", &ExpectSameRow<PassSeasonQuestRow>,
         "Quest_Number,IsVIP,Quest_Type,Description,Localize,Quest_Count,Reward_Type,Reward_Count,Get_Again,"
         "Get_Again_Reward_Count\n1,TRUE,Kill_Enemy,Defeat 300,pass_quest_1,300,Pass_Exp,50,TRUE,25\n",
         R"([{"QuestNumber": 1, "IsVip": true, "QuestType": "Kill_Enemy", "Description": "Defeat 300",
              "Localize": "pass_quest_1", "QuestCount": 300, "RewardType": "Pass_Exp", "RewardCount": 50,
              "GetAgain": true, "GetAgainRewardCount": 25}])"},
        {"Pass_Season_Reward", &ExpectSameRow<PassSeasonRewardRow>,
         "Pass_Level,NeedExp,Reward,RewardCount,RewardVip,RewardVipCount\n5,120,Star,30,B,1\n",
         R"([{"PassLevel": 5, "NeedExp": 120, "Reward": "Star", "RewardCount": 30, "RewardVip": "B",
              "RewardVipCount": 1}])"},
        // Both indices follow from the numeric name.
        {"Skin", &ExpectSameRow<SkinRow>, "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier\n7,skin_7,500,6,2,4.5\n",
         R"([{"Name": "7", "Localize": "skin_7", "Cost": 500, "Damage": 6, "CoolDown": 2, "GoldMultiplier": 4.5}])"},
        {"Stage_Wave", &ExpectSameRow<StageWaveRow>,
         "Stage,Wave,FormationIds,BossFormationId\n1-5,4,Vee_T2,Boss_Core\n",
         R"([{"Stage": "1-5", "Wave": 4, "FormationIds": "Vee_T2", "BossFormationId": "Boss_Core"}])"},
        {"Training coins", &ExpectSameRow<TrainingCoinRow>, "World,Stage,GetCoin\n3,2,14\n",
         R"([{"World": 3, "Stage": 2, "GetCoin": 14}])"},
        {"Training upgrades", &ExpectSameRow<TrainingUpgradeRow>,
         "Level,Damage,DamageCost,CoolDown,CoolDownCost,Amount,AmountCost\n2,5,10,2.5,12,1.5,14\n",
         R"([{"Level": 2, "Damage": 5, "DamageCost": 10, "CoolDown": 2.5, "CoolDownCost": 12, "Amount": 1.5,
              "AmountCost": 14}])"},
        {"Upgrades", &ExpectSameRow<UpgradeRow>,
         "Level,UpgradeCost,Damage,CoolDown,GoldMultiplier,Unused,MoveSpeed,CritChance,CritMultiplier\n"
         "3,1e5,7.8,8,7.5,99,2,0.5,1.5\n",
         R"([{"Level": 3, "UpgradeCost": "1e5", "Damage": 7.8, "CoolDown": 8, "GoldMultiplier": 7.5, "MoveSpeed": 2,
              "CritChance": 0.5, "CritMultiplier": 1.5}])"},
        {"Weapon", &ExpectSameRow<WeaponRow>,
         "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,ExpectedHits\n"
         "Zap,weapon_zap,S,Beam,\"1,500\",0.5,5,6,1.5,0.1,3\n",
         R"([{"Name": "Zap", "Localize": "weapon_zap", "Grade": "S", "Type": "Beam", "Damage": "1,500",
              "CoolDown": 0.5, "Range": 5, "DetectionRange": 6, "ExplodeRadius": 1.5, "MinimumInterval": 0.1,
              "ExpectedHits": 3}])"},
    };
    // The array is walked in full even when an entry fails, so one run reports every row type that
    // differs.
    for (const Case& c : cases) {
        // Lasts for one pass of the loop and stacks with the column trace set in ExpectSameRow, so
        // a failure shows both the row type and the column.
        SCOPED_TRACE(c.row);
        // The row type is already fixed in the function pointer, so this call needs no switch on
        // the label.
        c.expectSame(c.csv, c.json);
    }
}

}  // namespace
}  // namespace quorbit
