/*
 * Checks the start-up load of the design tables, which runs through a fixed order of fifteen and
 * validates required content on the way. The fixture writes a small set of tables that passes, and
 * each test then spoils one part of it. Failure runs the schedule and turns its exception into
 * text, while the progress pairs show how far the load came. A table that fails ends the load, so
 * the number of pairs is the number of tables finished before it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/data/GameDataRequirements.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/LeaderboardRow.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// The fixed cells are damage 10, cooldown 1, range 5, detection range 6, explode radius 0,
// interval 0.1 and one hit, which all pass the combat checks.
std::string WeaponLine(const std::string& name, const std::string& grade, const std::string& type) {
    return name + ",key," + grade + "," + type + ",10,1,5,6,0,0.1,1\n";
}

// Every required weapon kind: D and C as Projectile only, the other grades in all seven types.
std::string FullWeaponTable() {
    std::string text = "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,Interval,Hits\n";
    for (const auto& [gradeName, grade] : EnumMembers<WeaponGrade>::List) {
        for (const auto& [typeName, type] : EnumMembers<WeaponType>::List) {
            if (UsesSingleOnly(grade) && type != WeaponType::Projectile) continue;
            // One name serves all rows, because grade and type are part of a weapon's id and keep
            // the ids apart.
            text += WeaponLine("w", std::string(gradeName), std::string(typeName));
        }
    }
    return text;
}

// Holds a complete, valid table set that a test can alter between SetUp and Failure.
class GameDataScheduleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        // The files are written in the order the schedule loads them, as far as the progress
        // counts below show: Weapon is seventh and Medal ninth.
        assets_.Set("Data/Content", "Content,Ko,En\nIdle\nBoss\nMilkyWay\nChallenge\nInvasion\n");
        assets_.Set("Data/Content_Pattern", "Content,Mode\nChallenge\nBoss\nMilkyWay\nInvasion\n");
        assets_.Set("Data/Stage_Wave", "Stage,Wave,FormationIds\n1-1,1,F001\n");
        // The cell x is not the formation's id; the file name F001 replaces it on loading.
        assets_.Set("Data/Waves/F001", "FormationId,Canvas,Scale,Row,C1\nx,c,1,1,1\n");
        assets_.Set("Data/Challenge", "Stage,E1\n1,5\n");
        assets_.Set("Data/MilkyWay", "Stage,Targets\n0,1\n");
        assets_.Set("Data/Weapon", FullWeaponTable());
        assets_.Set("Data/IAP", "Placement,ProductId\nShop,p1\n");
        assets_.Set("Data/Medal", "Name,Localize,Grade\nm1,k,D\n");
        assets_.Set("Data/Skin", "Name,Localize\n1,k\nClassic,k\n");
        assets_.Set("Data/Engine", "Name,Localize,Grade\ne1,k,D\n");
        assets_.Set("Data/Pass_Season_Quest", "Quest_Number\n1\n");
        assets_.Set("Data/Daily_Check", "Day,Reward,Count\n1,Gold,1\n");
        assets_.Set("Data/Pass_Season_Reward", "Pass_Level,NeedExp\n1,10\n");
        assets_.Set("Data/Leaderboard", "Leaderboard_Id\nweekly\n");
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }

    // The message the schedule fails with, or empty when it completes.
    std::string Failure() {
        try {
            // Called after each finished table with the running count, so a failing table adds no
            // pair. Pairs pile up over repeated calls within one test.
            GameDataSchedule::LoadAll([this](int loaded, int total) { progress_.emplace_back(loaded, total); });
        } catch (const GameDataError& error) {
            return error.what();
        }
        return {};
    }

    void RemoveLine(const std::string& path, const std::string& line) {
        std::string text = assets_.Text(path);
        // Takes out the first match of the text, which must be present: erase throws
        // std::out_of_range when find returns npos.
        text.erase(text.find(line), line.size());
        assets_.Set(path, text);
    }

    testing_support::AssetFolder assets_;
    std::vector<std::pair<int, int>> progress_;
    engine::LogCapture log_;
};

// The set has no Idle pattern row and no grade-C Spread weapon: neither is required.
TEST_F(GameDataScheduleTest, LoadsEveryTableInOrder) {
    EXPECT_EQ(Failure(), "");
    ASSERT_EQ(progress_.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(progress_[static_cast<size_t>(i)], std::make_pair(i + 1, 15));
    // Two single-type grades and eleven grades with seven types each: 2 + 11 * 7 = 79.
    EXPECT_EQ(GameData::Table<WeaponRow>()->Count(), 79);
    // The id joins the formation's file name and the value of its Row column.
    EXPECT_NE(GameData::Get<FormationGridRow>("F001:1"), nullptr);
    EXPECT_NE(GameData::Get<LeaderboardRow>("weekly"), nullptr);
    EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(GameDataScheduleTest, MissingTableStopsTheLoadAtThatTable) {
    assets_.Erase("Data/Medal");
    EXPECT_EQ(Failure(), "Required game-data table 'Medal' is empty.");
    // Eight tables precede Medal, and the failing one is not reported.
    EXPECT_EQ(progress_.size(), 8u);
    // The warning comes from loading the empty table, the exception from the requirement check
    // after it.
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[GameData] table 'Medal' loaded empty"}));
    // Tables loaded before the failure stay registered; later ones were never loaded.
    EXPECT_NE(GameData::Table<ContentRow>(), nullptr);
    EXPECT_EQ(GameData::Table<LeaderboardRow>(), nullptr);
}

TEST_F(GameDataScheduleTest, EmptyWavesFolderFailsWithItsName) {
    assets_.Erase("Data/Waves/F001");
    // With no file in the folder no table gets registered at all, and the message still names the
    // folder.
    EXPECT_EQ(Failure(), "Required game-data table 'Waves' is empty.");
}

TEST_F(GameDataScheduleTest, RequiredRows) {
    struct Case {
        const char* path;
        const char* line;
        const char* failure;
    } cases[] = {
        {"Data/Content", "Idle\n", "Required game-data row 'Idle' is missing from 'Content'."},
        {"Data/Content_Pattern", "Boss\n", "Required game-data row 'Boss' is missing from 'Content_Pattern'."},
        {"Data/Skin", "1,k\n", "Required game-data row '1' is missing from 'Skin'."},
        {"Data/Weapon", "w,key,B,Spread,10,1,5,6,0,0.1,1\n",
         "Missing required Weapon row for grade 'B', type 'Spread'."},
        {"Data/Weapon", "w,key,D,Projectile,10,1,5,6,0,0.1,1\n",
         "Missing required Weapon row for grade 'D', type 'Projectile'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        // Restores the full set, since the case before left its table one line short.
        SetUp();
        RemoveLine(c.path, c.line);
        EXPECT_EQ(Failure(), c.failure);
    }
}

// Two weapons of one grade and type are refused only when their names differ. With the same name
// they share an id, so the table merges them into one row before the check sees them.
TEST_F(GameDataScheduleTest, WeaponRowChecks) {
    struct Case {
        const char* name;
        std::string extraLine;
        const char* failure;
    } cases[] = {
        {"same kind, other name", WeaponLine("other", "A", "Laser"),
         "Duplicate Weapon row for grade 'A', type 'Laser'."},
        {"same kind and name", WeaponLine("w", "A", "Laser"), ""},
        {"zero damage", "z,key,S,Missile,0,1,5,6,0,0.1,1\n",
         "Invalid required combat value in Weapon row 'z' (S/Missile)."},
        {"no hits", "h,key,X,Pierce,5,1,5,6,0,0.1,0\n", "Invalid required combat value in Weapon row 'h' (X/Pierce)."},
        {"no range", "r,key,Z,Explode,5,1,0,6,0,0.1,1\n",
         "Invalid required combat value in Weapon row 'r' (Z/Explode)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The insertion point is just past the first line break, so the header stays on top.
        std::string weapons = assets_.Text("Data/Weapon");
        // Put the extra row first so that the check meets it before the full set's row of the same kind.
        weapons.insert(weapons.find('\n') + 1, c.extraLine);
        assets_.Set("Data/Weapon", weapons);
        EXPECT_EQ(Failure(), c.failure);
    }
}

// The shipped weapon table with 2^31 - 1 expected hits on its first row, the count every shooter once sized
// its hit lists by: the start-up stops at that table, before anything reads the row.
TEST_F(GameDataScheduleTest, HostileExpectedHitsStopTheLoadAtTheWeaponTable) {
    std::ostringstream shipped;
    shipped << std::ifstream(QUORBIT_ASSETS_DIR "/Data/Weapon.csv").rdbuf();
    std::string weapons = shipped.str();
    const std::string first = "RustyBlaster,weapon_rustyblaster,D,Projectile,20,0.6,5,6,0,0.12,1\n";
    // The line must match the shipped file to the letter; replace would throw on npos otherwise.
    ASSERT_NE(weapons.find(first), std::string::npos);
    weapons.replace(weapons.find(first), first.size(),
                    "RustyBlaster,weapon_rustyblaster,D,Projectile,20,0.6,5,6,0,0.12,2147483647\n");
    assets_.Set("Data/Weapon", weapons);

    EXPECT_EQ(Failure(), "Invalid required combat value in Weapon row 'RustyBlaster' (D/Projectile).");
    // Content, Content_Pattern, Stage_Wave, Waves, Challenge and MilkyWay were finished; Weapon
    // would have been the seventh.
    EXPECT_EQ(progress_.size(), 6u);
    // The reader refuses the cell because 2147483647 exceeds the limit of 64, and the row then
    // fails the combat check. The warning gives the cell and the exception the row.
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[GameData] Refused value 2147483647 in table 'Weapon', line 2, column "
                                        "'ExpectedHits', which allows at most 64."}));
    // A weapon table that fails its check is not left registered, so no later lookup can find its
    // rows.
    EXPECT_EQ(GameData::Table<WeaponRow>(), nullptr);
}

TEST_F(GameDataScheduleTest, WeaponCheckWithoutATable) {
    // The inner handler checks the message and rethrows, because EXPECT_THROW has to see the
    // exception itself to check its type.
    EXPECT_THROW(
        {
            try {
                GameDataRequirements::ValidateWeaponRows();
            } catch (const GameDataError& error) {
                EXPECT_STREQ(error.what(), "Required game-data table 'Weapon' is empty.");
                // Without this the statement would end normally and EXPECT_THROW would report a
                // failure.
                throw;
            }
        },
        GameDataError);
}

}  // namespace
}  // namespace quorbit
