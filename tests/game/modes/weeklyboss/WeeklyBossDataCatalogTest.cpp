/*
 * Feeds the weekly boss catalogue small hit point and reward tables and checks the values it
 * reads, the floors it calls playable and the messages of its errors. The catalogue keeps its
 * tables in static state after the first successful load, so a test that changes them goes through
 * the fixture's SetTables, which writes both and drops what was cached. Tests that skip this do so
 * to check the caching itself or the retry after a failed load. The last test switches to the
 * shipped tables.
 */
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "game/modes/weeklyboss/WeeklyBossCatalogTest.h"
#include "modes/weeklyboss/WeeklyBossRules.h"

namespace quorbit {
namespace {

using Catalog = WeeklyBossDataCatalog;

class WeeklyBossDataCatalogTest : public testing_support::WeeklyBossCatalogTest {
protected:
    // Compares exactly and prints the value read, since a failed Equals alone would show only
    // false.
    static void ExpectHp(int floor, long long hp) {
        EXPECT_TRUE(Catalog::BossHp(floor).Equals(BigNumber::FromLong(hp))) << Catalog::BossHp(floor).ToString();
    }
};

// Each case writes the same two floors in a different notation, so one set of expected values
// serves them all. A case that gives no reward table uses the default one with three floors; the
// highest playable floor is still 2, as floor 3 then has no hit points.
TEST_F(WeeklyBossDataCatalogTest, TablesReadThroughQuotesLineEndingsCommentsAndThousandsCommas) {
    struct Case {
        const char* name;
        std::string monsters;
        std::string rewards = DefaultRewards();
    };
    // Ends without a line break on purpose of the cases using it: the last row must be read even
    // when the text stops right after it.
    const std::string rewardLines = RewardLine(1, "10", "20") + "\n" + RewardLine(2, "12", "24");
    for (const Case& c : {
             Case{"CR LF and blank lines", "Floor,Monster_Hp\r\n\r\n1,1000\r\n   \r\n2,2000\r\n"},
             Case{"lone CR", "Floor,Monster_Hp\r1,1000\r2,2000\r"},
             Case{"comments above the header, a note below it",
                  "Weekly boss hit points\n# one line per floor,\n,\nFloor,Monster_Hp\nfloor,hit points\n1,1000\n"
                  "2,2000",
                  "Rewards by floor\n" + std::string(RewardHeader) + "\n-,-,-\n" + rewardLines},
             Case{"columns in any order, padded, among others",
                  "Floor,Note, Monster_Hp \n1,first,1000\n2,second,2000\n",
                  std::string("Floor,Note,Dungeon_Sunday_Coin,Dungeon_Saturday_Coin,Dungeon_Friday_Coin,"
                              "Dungeon_Thursday_Coin,Dungeon_Wednesday_Coin,Dungeon_Tuesday_Coin,"
                              "Dungeon_Monday_Coin, FirstClearReward ,ClearReward\n") +
                      "1,x,PinkCore,PinkCore,GreenCore,PurpleCore,PinkCore,GreenCore,PurpleCore,20,10\n"
                      "2,y,PinkCore,PinkCore,GreenCore,PurpleCore,PinkCore,GreenCore,PurpleCore,24,12\n"},
             Case{"quoted thousands commas and cells", "Floor,Monster_Hp\n\"1\",\"1,000\"\n2,\" 2,000 \"\n",
                  std::string(RewardHeader) + "\n" + RewardLine(1, "\"10\"", "\" 20\"") + "\n" +
                      RewardLine(2, "12", "\"24\"")},
             Case{"quoted line breaks and quotes in other cells",
                  "Floor,Monster_Hp,Note\n1,1000,\"two\nlines, \"\"quoted\"\"\"\n2,2000,\"\r\n\"\n"},
             Case{"a later row of a floor replaces an earlier one", "Floor,Monster_Hp\n1,5\n2,2000\n1,1000\n",
                  std::string(RewardHeader) + "\n" + RewardLine(1, "99", "99") + "\n" + rewardLines},
             Case{"floors written with a sign and white space", "Floor,Monster_Hp\n+1,1000\n\" 2 \",2000\n"},
         }) {
        SCOPED_TRACE(c.name);
        SetTables(c.monsters, c.rewards);
        ExpectHp(1, 1000);
        ExpectHp(2, 2000);
        EXPECT_EQ(Catalog::MaxPlayableFloor(), 2);
        EXPECT_EQ(Catalog::ClearRewardAmount(1), 10);
        EXPECT_EQ(Catalog::FirstClearRewardAmount(1), 20);
        EXPECT_EQ(Catalog::FirstClearRewardAmount(2), 24);
    }

    // Reward cells accept quoted thousands commas too: "12,500" is one cell worth 12500, not two
    // cells.
    SetTables(DefaultMonsters(), std::string(RewardHeader) + "\n" + RewardLine(1, "\"1,000\"", "\"12,500\""));
    EXPECT_EQ(Catalog::ClearRewardAmount(1), 1000);
    EXPECT_EQ(Catalog::FirstClearRewardAmount(1), 12500);
}

// A floor needs a readable, non-zero hit point number and a reward row. A cell that is empty,
// zero, text or marked with # makes the floor unplayable without an error.
TEST_F(WeeklyBossDataCatalogTest, OnlyNonZeroNumbersWithBothRowsArePlayable) {
    struct Case {
        const char* hp;
        bool playable;
    };
    for (const Case& c : {
             Case{"1000", true},
             Case{"1.5e12", true},
             Case{"\"12,000\"", true},
             Case{"#1000", false},
             Case{"\" #1000\"", false},
             Case{"", false},
             Case{"0", false},
             Case{"lots", false},
         }) {
        SCOPED_TRACE(c.hp);
        // Floor 1 carries the cell under test. Floor 3 is left out here, and floor 4 lies beyond
        // the default rewards, which end at 3; the checks after the loop use the last table
        // written.
        SetTables(std::string("Floor,Monster_Hp\n1,") + c.hp + "\n2,2000\n4,4000\n", DefaultRewards());
        EXPECT_EQ(Catalog::IsPlayableFloor(1), c.playable);
    }
    EXPECT_TRUE(Catalog::IsPlayableFloor(2));
    EXPECT_FALSE(Catalog::IsPlayableFloor(3));  // no hit points
    EXPECT_FALSE(Catalog::IsPlayableFloor(4));  // no reward row
    EXPECT_FALSE(Catalog::IsPlayableFloor(0));
}

TEST_F(WeeklyBossDataCatalogTest, TheFirstGapCapsTheTowerAndNothingPlayableStillGivesOneFloor) {
    // Floors 4 and 5 have both rows and are playable on their own, but the count from floor 1
    // stops at the gap, so the highest floor is 2.
    SetTables("Floor,Monster_Hp\n1,1000\n2,2000\n3,#TBD\n4,4000\n5,5000\n",
              DefaultRewards() + RewardLine(4, "16", "32") + "\n" + RewardLine(5, "18", "36"));
    EXPECT_FALSE(Catalog::IsPlayableFloor(3));
    EXPECT_TRUE(Catalog::IsPlayableFloor(4));
    EXPECT_EQ(Catalog::MaxPlayableFloor(), 2);
    // Asking for the hit points of an unplayable floor throws and quotes the cell as written. A
    // floor without a row, such as 6, gets a different message.
    EXPECT_EQ(ErrorOf([] { Catalog::BossHp(3); }),
              "[WeeklyBoss] Invalid Monster_Hp '#TBD' at floor 3. Fix Subjugation_Monster.csv.");
    EXPECT_EQ(ErrorOf([] { Catalog::BossHp(6); }), "[WeeklyBoss] Missing Subjugation_Monster floor 6.");
    EXPECT_EQ(ErrorOf([] { Catalog::ClearRewardAmount(6); }), "[WeeklyBoss] Missing Subjugation_Reward floor 6.");

    // No usable number, no rows at all, and a table starting at floor 2. Each gives a highest
    // floor of 1 although floor 1 cannot be played, so a caller must still ask IsPlayableFloor.
    for (const char* monsters : {"Floor,Monster_Hp\n1,#\n2,0\n", "Floor,Monster_Hp\n", "Floor,Monster_Hp\n2,2000\n"}) {
        SCOPED_TRACE(monsters);
        SetTables(monsters, DefaultRewards());
        EXPECT_EQ(Catalog::MaxPlayableFloor(), 1);
        EXPECT_FALSE(Catalog::IsPlayableFloor(1));
    }
}

TEST_F(WeeklyBossDataCatalogTest, FaultyTablesFailWithTheirMessageAndTheNextQueryLoadsAgain) {
    struct Case {
        std::string monsters;
        std::string rewards;
        std::string message;
    };
    const std::string m = "[WeeklyBoss] ";
    const std::string rewards = DefaultRewards();
    const std::string header = RewardHeader;
    // Cuts the header at its last comma, which removes the Sunday column's name while the row
    // keeps its cell.
    const std::string withoutSunday = header.substr(0, header.rfind(',')) + "\n" + RewardLine(1, "10", "20");
    for (const Case& c : {
             // Column names are matched by case, so "floor" and "monster_hp" count as missing. A
             // faulty reward fails the whole load, even on floors 4 and 5, which have no hit
             // points here; contrast this with a faulty hit point cell, which only makes its floor
             // unplayable.
             Case{"floor,Monster_Hp\n1,1000\n", rewards, m + "CSV header 'Floor' is missing."},
             Case{"Floor,MonsterHp\n1,1000\n", rewards, m + "CSV column 'Monster_Hp' is missing."},
             Case{"Floor,monster_hp\n1,1000\n", rewards, m + "CSV column 'Monster_Hp' is missing."},
             Case{DefaultMonsters(), "Floor,ClearReward\n1,10\n", m + "CSV column 'FirstClearReward' is missing."},
             Case{DefaultMonsters(), withoutSunday, m + "CSV column 'Dungeon_Sunday_Coin' is missing."},
             Case{DefaultMonsters(), rewards + RewardLine(4, "1.5", "2"), m + "Invalid reward amount at floor 4."},
             Case{DefaultMonsters(), rewards + RewardLine(5, "10", ""), m + "Invalid reward amount at floor 5."},
         }) {
        SCOPED_TRACE(c.message);
        SetTables(c.monsters, c.rewards);
        EXPECT_EQ(ErrorOf([] { Catalog::MaxPlayableFloor(); }), c.message);
    }

    // The catalogue's statics are not reset from here on: the load before this failed, so the next
    // query has to try again by itself. Only the resource cache is dropped, to keep it from
    // serving the erased table.
    assets_.Erase(std::string(Catalog::RewardResourcePath));
    ResourceManager::ResetSharedCache();
    EXPECT_EQ(ErrorOf([] { Catalog::EnsureLoaded(); }), m + "Missing Resources/Data/Subjugation_Reward.csv.");
    assets_.Erase(std::string(Catalog::MonsterResourcePath));
    ResourceManager::ResetSharedCache();
    // Both tables are gone now, and the message names the hit points, so that table is looked for
    // first.
    EXPECT_EQ(ErrorOf([] { Catalog::IsPlayableFloor(1); }), m + "Missing Resources/Data/Subjugation_Monster.csv.");

    SetTables(DefaultMonsters(), DefaultRewards());
    EXPECT_EQ(Catalog::MaxPlayableFloor(), 3);
}

TEST_F(WeeklyBossDataCatalogTest, TheTablesAreReadOnceForTheProcess) {
    EXPECT_EQ(Catalog::MaxPlayableFloor(), 3);
    assets_.Set(std::string(Catalog::MonsterResourcePath), "Floor,Monster_Hp\n1,7\n");
    // The file has changed and the resource cache is empty, yet the catalogue answers from its own
    // copy. Only ResetStatics would make it read the new 7.
    ResourceManager::ResetSharedCache();
    EXPECT_EQ(Catalog::MaxPlayableFloor(), 3);
    ExpectHp(1, 1000);
}

TEST_F(WeeklyBossDataCatalogTest, TheShippedTablesOfferEveryFloorWithoutAGapOnEveryDay) {
    // Moves from the temporary folder to the shipped assets. Both caches are then dropped, so that
    // nothing read under the old root can answer.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    ResourceManager::ResetSharedCache();
    Catalog::ResetStatics();
    const int max = Catalog::MaxPlayableFloor();
    EXPECT_GT(max, 1);
    EXPECT_FALSE(Catalog::IsPlayableFloor(max + 1));
    for (int floor = 1; floor <= max; ++floor) {
        SCOPED_TRACE(floor);
        EXPECT_FALSE(Catalog::BossHp(floor).IsZero());
        EXPECT_GT(Catalog::ClearRewardAmount(floor), 0);
        EXPECT_GT(Catalog::FirstClearRewardAmount(floor), 0);
        for (int day = 1; day <= 7; ++day) {
            // Checks only that each day pays something, not what or how much, so the shipped
            // amounts can be tuned without touching this test.
            EXPECT_FALSE(Catalog::ResolveReward(static_cast<WeeklyBossTowerDay>(day), floor, true, true, 1).empty());
        }
    }
}

}  // namespace
}  // namespace quorbit
