/*
 * Parses short CSV texts into rows and checks how each row type treats awkward cells: unknown
 * words, missing or blank cells, renamed or reordered headers and numbers with commas. Each test
 * hands a header line and a few data lines to ParseCsvRows, asserts the row count before indexing,
 * and then reads members and ids. The parses are independent of each other except for IAPRow,
 * which remembers its last placement in static state, so the order of the parses in that test
 * matters.
 */
#include <gtest/gtest.h>

#include "core/data/GameDataCsv.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/IAPRow.h"
#include "core/data/rows/MedalRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/data/rows/SkinRow.h"
#include "core/data/rows/UpgradeRow.h"
#include "core/data/rows/WeaponRow.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using GameDataCsv::ParseCsvRows;

class Rows : public testing_support::EngineTest {};

// The id joins the normalised grade, the type and the name. Grades ignore case and an unknown one,
// Q, becomes D. Type words have aliases (Beam is Laser, Bounce is ThreeAttack, Shot-Gun is
// Spread), and an unknown one, catapult, becomes Projectile.
TEST_F(Rows, WeaponGradeTypeAndId) {
    auto rows = ParseCsvRows<WeaponRow>(
        "Name,Localize,Grade,Type,Damage,CoolDown\n"
        "Zap,key,z,Beam,\"1,500\",0.5\n"
        "Pea,key,Q,Bounce,2e30,1\n"
        "Odd,key,A,catapult,abc,1\n"
        "Wide,key,ss,Shot-Gun,1,1\n",
        "Weapon");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Id(), "Z_Laser_Zap");
    EXPECT_EQ(rows[0].Damage.ToString(), "1.5e3");
    EXPECT_FLOAT_EQ(rows[0].CoolDown, 0.5f);
    // The header and line stop at CoolDown, so the later columns keep their defaults.
    EXPECT_EQ(rows[0].ExpectedHits, 0);
    EXPECT_EQ(rows[1].Id(), "D_ThreeAttack_Pea");
    EXPECT_EQ(rows[1].Damage.Exponent(), 30);
    EXPECT_EQ(rows[2].Id(), "A_Projectile_Odd");
    // Text that is no number gives zero and the row is kept.
    EXPECT_TRUE(rows[2].Damage.IsZero());
    EXPECT_EQ(rows[3].Id(), "SS_Spread_Wide");
    EXPECT_EQ(WeaponRow::ParseWeaponType("piercing"), WeaponType::Pierce);
    EXPECT_EQ(WeaponRow::ParseWeaponType("MISSILE"), WeaponType::Missile);
    // A type may also be given as a number.
    EXPECT_EQ(WeaponRow::ParseWeaponType("5"), WeaponType::Laser);
}

// Cells are taken by position: the 99 in the sixth is dropped and the seventh, 7, is MoveSpeed.
// The line ends there, so CritChance stays 0.
TEST_F(Rows, UpgradeSkipsItsSixthCell) {
    auto rows = ParseCsvRows<UpgradeRow>("Level,Cost,Damage,CoolDown,Gold,Unused,Move\n3,1e5,1,2,3,99,7\n", "Upgrade");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id(), "3");
    EXPECT_FLOAT_EQ(rows[0].MoveSpeed, 7);
    EXPECT_FLOAT_EQ(rows[0].CritChance, 0);
}

// A numeric name supplies both indices, while Classic supplies none and has no visual. In the
// third line the seventh cell, 3, wins over the name 9, and the 0 after it makes FaceIndex follow
// CatIndex.
TEST_F(Rows, SkinIndexDefaults) {
    auto rows = ParseCsvRows<SkinRow>("Name,Localize,Cost\n7,k,10\nClassic,k,0\n9,k,0,,,,3,0\n", "Skin");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].CatIndex, 7);
    EXPECT_EQ(rows[0].FaceIndex, 7);
    EXPECT_TRUE(rows[0].HasVisual());
    EXPECT_FALSE(rows[1].HasVisual());
    EXPECT_EQ(rows[2].CatIndex, 3);
    EXPECT_EQ(rows[2].FaceIndex, 3);
}

TEST_F(Rows, MedalFindsCriticalColumnsByNameElsePosition) {
    // Damage stands before chance here, so reading by position would swap 2.5 and 0.1. The names
    // match whatever their case.
    auto byName = ParseCsvRows<MedalRow>("Name,Localize,Grade,CRITICALDAMAGE,criticalchance\nm,k,B,2.5,0.1\n", "Medal");
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0].Grade, WeaponGrade::B);
    EXPECT_FLOAT_EQ(byName[0].CritChance, 0.1f);
    EXPECT_FLOAT_EQ(byName[0].CritMultiplier, 2.5f);

    auto byPosition = ParseCsvRows<MedalRow>("Name,Localize,Grade,Crit Chance, CritMultiplier\nm,k,B,0.3,4\n", "Medal");
    ASSERT_EQ(byPosition.size(), 1u);
    EXPECT_FLOAT_EQ(byPosition[0].CritChance, 0.3f);
    // The header cell is compared as written, so " CritMultiplier" does not match either.
    EXPECT_FLOAT_EQ(byPosition[0].CritMultiplier, 4);
}

// Quest_Type and IsVIP trade places between the two headers, and both still land in their own
// members.
TEST_F(Rows, PassSeasonQuestColumnsByName) {
    auto rows = ParseCsvRows<PassSeasonQuestRow>(
        "Quest_Number,Quest_Type,IsVIP,Reward_Count,Get_Again\n5,Kill,TRUE,30,1\n", "PassSeasonQuest");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id(), "5");
    EXPECT_EQ(rows[0].QuestType, "Kill");
    EXPECT_TRUE(rows[0].IsVip);
    EXPECT_EQ(rows[0].RewardCount, 30);
    EXPECT_TRUE(rows[0].GetAgain);

    auto withoutGetAgain = ParseCsvRows<PassSeasonQuestRow>(
        "Quest_Number,IsVIP,Quest_Type,Description,Localize,Quest_Count,Reward_Type,Reward_Count,Extra\n"
        "1,0,Kill,d,l,10,Star,5,1\n",
        "PassSeasonQuest");
    ASSERT_EQ(withoutGetAgain.size(), 1u);
    // The 1 under Extra must not be taken for a Get_Again flag.
    EXPECT_FALSE(withoutGetAgain[0].GetAgain);
    EXPECT_EQ(withoutGetAgain[0].GetAgainRewardCount, 1);
}

// A formation ids header, matched without regard to case or outer spaces, selects the wave layout;
// otherwise the cells are enemy counts by position. Wave 0 appears as 1 in the id.
TEST_F(Rows, ChallengeLayoutsFromTheHeader) {
    auto stageWave = ParseCsvRows<ChallengeRow>("Stage,Wave, formationids ,Boss\n1-2,0,F1|F2,B9\n", "Challenge");
    ASSERT_EQ(stageWave.size(), 1u);
    EXPECT_EQ(stageWave[0].Id(), "1-2:1");
    EXPECT_TRUE(stageWave[0].UsesFormationWave());

    auto formationIds = ParseCsvRows<ChallengeRow>("FormationIds\nF1\nF2\n", "Challenge");
    ASSERT_EQ(formationIds.size(), 2u);
    EXPECT_EQ(formationIds[1].Id(), "FormationIds");
    EXPECT_EQ(formationIds[1].FormationIds, "F2");

    auto counts = ParseCsvRows<ChallengeRow>("Stage,E1,E2,E3,Type,Limit,Reward\n3,4,-2,5,Slime,30,7\n0,1,1,1,x,1,1\n",
                                             "Challenge");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].Id(), "3");
    // The negative count adds nothing: 4 + 0 + 5 = 9, not 7.
    EXPECT_EQ(counts[0].TotalEnemies(), 9);
    // Stage 0 yields no stage id, so the fallback id is used.
    EXPECT_EQ(counts[1].Id(), "FormationIds");
}

// The headers C1 to C9 fix the width at nine. Note is not a cell, and the short second line is
// padded with zeros. C and Cx carry no number, so they count as no cells at all.
TEST_F(Rows, FormationGridCountsCellHeaders) {
    auto rows = ParseCsvRows<FormationGridRow>(
        "FormationId,Canvas,Scale,Row,C1,C2,C3,C4,C5,C6,C7,C8,C9,Note\n"
        "F1,c,1,2,1,0,2,0,1,1,1,1,3,hello\n"
        "F1,c,1,3,1\n",
        "FormationGrid");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Id(), "F1:2");
    EXPECT_EQ(rows[0].Cells, (std::vector<int>{1, 0, 2, 0, 1, 1, 1, 1, 3}));
    EXPECT_EQ(rows[1].Cells, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));

    auto noCells = ParseCsvRows<FormationGridRow>("FormationId,Canvas,Scale,Row,C,Cx\nF2,c,1,1,5,5\n", "FormationGrid");
    ASSERT_EQ(noCells.size(), 1u);
    EXPECT_TRUE(noCells[0].Cells.empty());
}

// An empty or spaces-only placement takes the last one given, even across parses, until
// ResetStatics forgets it.
TEST_F(Rows, IapPlacementCarriesOverBlankCells) {
    auto first = ParseCsvRows<IAPRow>("Placement,ProductId\nShop,p1\n,p2\nDaily,p3\n ,p4\n", "IAP");
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1].Placement, "Shop");
    EXPECT_EQ(first[3].Placement, "Daily");
    // The remembered placement outlives the load.
    auto second = ParseCsvRows<IAPRow>("노출 지면,ProductId\n,p5\n", "IAP");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Placement, "Daily");
    IAPRow::ResetStatics();
    EXPECT_EQ(ParseCsvRows<IAPRow>("Placement,ProductId\n,p6\n", "IAP")[0].Placement, "");
}

// Hp drops its grouping comma and reads 2500, but a decimal reward does not: "1,5" becomes zero,
// neither 15 nor 1.5.
TEST_F(Rows, MilkyWayDecimalsKeepTheirCommas) {
    auto rows = ParseCsvRows<MilkyWayRow>("Stage,Targets,Split,Hp,S1,S2,R1,R2\n0,1,3,\"2,500\",1,2,0.125,\"1,5\"\n",
                                          "MilkyWay");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id(), "0");
    EXPECT_EQ(rows[0].Hp.ToString(), "2.5e3");
    EXPECT_DOUBLE_EQ(rows[0].Stone1Reward.ToDouble(), 0.125);
    EXPECT_TRUE(rows[0].Stone2Reward.IsZero());
}

}  // namespace
}  // namespace quorbit
