/*
 * Covers the table store from resource text to typed lookup: Load replaces one table, AppendFolder
 * gathers a folder of files into one, and Get and Table read back by row type. The text may be
 * JSON or CSV, chosen by its first characters, and both ways must agree on ids, number handling
 * and warnings. The store is global, so the fixture sets up assets and source anew before each
 * test. Text already loaded stays cached, and a test that rewrites a path must clear the cache
 * before loading it again.
 */
#include <gtest/gtest.h>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/DailyCheckRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/WeaponRow.h"
#include "core/resources/ResourceManager.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class GameDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
    }

    testing_support::AssetFolder assets_;
    engine::LogCapture log_;
};

// The third line repeats id 1, so it overwrites place 0 with Ruby and 3, while Star keeps place 1
// and the count stays 2. No warning is logged for the repeat.
TEST_F(GameDataTest, RepeatedIdKeepsTheFirstPlaceWithTheLaterValues) {
    assets_.Set("Data/Daily_Check", "Day,Reward,Count\n1,Gold,10\n2,Star,5\n1,Ruby,3\n");
    GameData::Load<DailyCheckRow>("Daily_Check");
    const DataTable<DailyCheckRow>* table = GameData::Table<DailyCheckRow>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->All()[0].Reward, "Ruby");
    EXPECT_EQ(table->All()[1].Reward, "Star");
    EXPECT_EQ(GameData::Get<DailyCheckRow>("1")->Count, 3);
    // Starts as null so that the check below also shows a failed lookup gives no row.
    const DailyCheckRow* row = nullptr;
    EXPECT_FALSE(table->TryGet("", row));
    EXPECT_EQ(row, nullptr);
    EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(GameDataTest, MissingTablesAndIdsGiveNone) {
    // Looking up a type that was never loaded gives null for the table and for its rows.
    EXPECT_EQ(GameData::Table<WeaponRow>(), nullptr);
    EXPECT_EQ(GameData::Get<WeaponRow>("D_Projectile_x"), nullptr);
    assets_.Set("Data/Daily_Check", "Day,Reward\n1,Gold\n");
    GameData::Load<DailyCheckRow>("Daily_Check");
    EXPECT_EQ(GameData::Get<DailyCheckRow>(""), nullptr);
    EXPECT_EQ(GameData::Get<DailyCheckRow>("9"), nullptr);
}

TEST_F(GameDataTest, EmptyOrMissingTextRegistersAnEmptyTableWithAWarning) {
    // Three ways to end up empty: no file, text without a header line, and an empty file. Only
    // LoadOptional keeps quiet about it.
    GameData::Load<DailyCheckRow>("Daily_Check");
    assets_.Set("Data/MilkyWay", "Just a title\n1,2,3\n");
    GameData::Load<MilkyWayRow>("MilkyWay");
    assets_.Set("Data/Weapon", "");
    GameData::LoadOptional<WeaponRow>("Weapon");
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[GameData] table 'Daily_Check' loaded empty",
                                        "[GameData] table 'MilkyWay' loaded empty"}));
    // An empty load still registers a table, so callers get a count of 0 and not a null pointer.
    ASSERT_NE(GameData::Table<DailyCheckRow>(), nullptr);
    EXPECT_EQ(GameData::Table<DailyCheckRow>()->Count(), 0);
    EXPECT_EQ(GameData::Table<WeaponRow>()->Count(), 0);
}

TEST_F(GameDataTest, WithoutASourceNothingIsRegistered) {
    assets_.Set("Data/Daily_Check", "Day,Reward\n1,Gold\n");
    GameData::Load<DailyCheckRow>("Daily_Check");
    GameData::SetSource(nullptr);
    // The load without a source must leave the table from the first load in place, which the count
    // of 1 confirms.
    GameData::Load<DailyCheckRow>("Daily_Check");
    GameData::AppendFolder<FormationGridRow>("Waves");
    // One message from Load and one from AppendFolder.
    EXPECT_EQ(log_.Count("[GameData] source not set"), 2);
    EXPECT_EQ(GameData::Table<DailyCheckRow>()->Count(), 1);
    EXPECT_EQ(GameData::Table<FormationGridRow>(), nullptr);
}

// A leading brace is enough for JSON, but a bracket must be followed, after any blanks, by a brace
// or a closing bracket. That leaves CSV text such as [1,2] to the other reader.
TEST_F(GameDataTest, JsonOrCsvByTheFirstCharacters) {
    struct Case {
        const char* text;
        bool json;
    } cases[] = {
        {"{\"a\":1}", true}, {"[{}]", true}, {"[ \n ]", true}, {"[1,2]", false},
        {"[", false},        {"[  ", false}, {"Day,x", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameData::IsLikelyJson(c.text), c.json);
    }

    // The byte order mark and the blanks after it are skipped before the choice is made. Keys
    // match in any letter case, and numbers may come as numbers or as text with thousands
    // separators.
    assets_.Set("Data/Daily_Check",
                "\xEF\xBB\xBF\r\n  [ {\"day\": 3, \"REWARD\": \"Gold\", \"Count\": \"1,200\"}, {\"Day\": 4} ]");
    GameData::Load<DailyCheckRow>("Daily_Check");
    ASSERT_EQ(GameData::Table<DailyCheckRow>()->Count(), 2);
    EXPECT_EQ(GameData::Get<DailyCheckRow>("3")->Reward, "Gold");
    EXPECT_EQ(GameData::Get<DailyCheckRow>("3")->Count, 1200);

    ResourceManager::SharedResources().Clear();  // the loaded text stays cached otherwise
    assets_.Set("Data/Daily_Check", "\xEF\xBB\xBF[ ]");
    GameData::Load<DailyCheckRow>("Daily_Check");
    EXPECT_EQ(GameData::Table<DailyCheckRow>()->Count(), 0);
    EXPECT_EQ(log_.Count("[GameData] table 'Daily_Check' loaded empty"), 1);

    assets_.Set("Data/MilkyWay", R"([{"Stage": 2, "Hp": "1.5e40", "Stone1Reward": 0.25}])");
    GameData::Load<MilkyWayRow>("MilkyWay");
    // Kept as a big number: 1.5e40 has the exponent 40, far beyond any built-in integer.
    EXPECT_EQ(GameData::Get<MilkyWayRow>("2")->Hp.Exponent(), 40);
    EXPECT_DOUBLE_EQ(GameData::Get<MilkyWayRow>("2")->Stone1Reward.ToDouble(), 0.25);

    assets_.Set("Data/Weapon", R"([{"Name": "a", "Grade": "S", "Type": "Laser", "Damage": 2e3}])");
    GameData::Load<WeaponRow>("Weapon");
    // A weapon's id is its grade, type and name joined by underscores.
    EXPECT_NE(GameData::Get<WeaponRow>("S_Laser_a"), nullptr);
}

TEST_F(GameDataTest, CsvAfterAByteOrderMarkAndWindowsLineEnds) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the D and a of Day would be read as part of it.
    assets_.Set("Data/Daily_Check",
                "\xEF\xBB\xBF"
                "Day,Reward,Count\r\n1,\"Gold, big\",\"1,000\"\r\n");
    GameData::Load<DailyCheckRow>("Daily_Check");
    ASSERT_EQ(GameData::Table<DailyCheckRow>()->Count(), 1);
    EXPECT_EQ(GameData::Get<DailyCheckRow>("1")->Reward, "Gold, big");
    EXPECT_EQ(GameData::Get<DailyCheckRow>("1")->Count, 1000);
}

TEST_F(GameDataTest, UnreadableJsonEndsTheLoad) {
    // In turn an object where an array of rows is expected, an array cut short, and a bare number
    // too large to read. The same 1e400 inside quotes is only refused with a warning, as the next
    // test shows.
    for (const char* text : {"{\"Day\": 1}", "[{\"Day\": 1},", "[{\"Day\": 1e400}]"}) {
        SCOPED_TRACE(text);
        // Clears what the case before left behind.
        SetUp();
        assets_.Set("Data/Daily_Check", text);
        EXPECT_THROW(GameData::Load<DailyCheckRow>("Daily_Check"), std::runtime_error);
        // The exception leaves no half-filled table registered.
        EXPECT_EQ(GameData::Table<DailyCheckRow>(), nullptr);
    }
}

// Every reader refuses NaN, infinities and numbers its type cannot hold finitely with one warning each, and
// the field reads as from an unreadable cell; out-of-range integers saturate quietly.
TEST_F(GameDataTest, NonFiniteCellsAreRefusedNamingTheirTableRowAndColumn) {
    assets_.Set("Data/Weapon",
                "\r\n\nName,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,MinimumInterval,"
                "ExpectedHits\nw,k,A,Laser,5,-Infinity,1e400,2,word,1,NaN\nx,k,B,Laser,inf,1,1,1,1,1,1\n");
    GameData::Load<WeaponRow>("Weapon");
    const WeaponRow* w = GameData::Get<WeaponRow>("A_Laser_w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CoolDown, 0);
    EXPECT_EQ(w->Range, 0);
    EXPECT_EQ(w->ExpectedHits, 0);
    EXPECT_FALSE(w->Damage.IsZero());
    EXPECT_TRUE(GameData::Get<WeaponRow>("B_Laser_x")->Damage.IsZero());

    ResourceManager::SharedResources().Clear();
    // JSON has no lines to name, so the warning counts rows from 1 and the second entry is row 2.
    // That entry has no type and becomes a Projectile.
    assets_.Set("Data/Weapon", R"([{"Name": "j"}, {"Name": "w", "Grade": "A", "CoolDown": "1e400", "Range": "-inf"}])");
    GameData::Load<WeaponRow>("Weapon");
    EXPECT_EQ(GameData::Get<WeaponRow>("A_Projectile_w")->CoolDown, 0);

    // The same line has 1e400 in Hp, which its type can hold, and 1e30 in the first stone reward,
    // which is too large for that one. Only the second is refused.
    assets_.Set("Data/MilkyWay", "Stage,Targets,Split,Hp,S1,S2,R1,R2\n1,1,1,1e400,1,1,1e30,0.5\n");
    GameData::Load<MilkyWayRow>("MilkyWay");
    EXPECT_TRUE(GameData::Get<MilkyWayRow>("1")->Stone1Reward.IsZero());
    EXPECT_EQ(GameData::Get<MilkyWayRow>("1")->Hp.Exponent(), 400);

    assets_.Set("Data/Challenge", "Stage,E1,E2,E3,Type,Limit,Reward\n3,4,nan,5,Slime,30,1e20\n");
    GameData::Load<ChallengeRow>("Challenge");
    EXPECT_EQ(GameData::Get<ChallengeRow>("3")->Enemy2Value, 0);
    // Finite but out of range, 1e20 is clamped to the largest int without a warning.
    EXPECT_EQ(GameData::Get<ChallengeRow>("3")->ClearReward, std::numeric_limits<int>::max());

    // The largest float is about 3.4e38, so 1e39 counts as non-finite here. The cell becomes 0 and
    // is not dropped, which keeps the later columns of the grid in place.
    assets_.Set("Data/Waves/F001", "FormationId,Canvas,Scale,Row,C1,C2\nx,c,1,1,1,1e39\n");
    GameData::AppendFolder<FormationGridRow>("Waves");
    EXPECT_EQ(GameData::Get<FormationGridRow>("F001:1")->Cells, (std::vector<int>{1, 0}));

    const std::string refused = "[GameData] Refused non-finite number ";
    // The full list in load order, so a missing, extra or repeated warning fails the test. Columns
    // carry the field's name even where the header says something else, such as R1 for
    // Stone1Reward.
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  refused + "'-Infinity' in table 'Weapon', line 4, column 'CoolDown'.",
                  refused + "'1e400' in table 'Weapon', line 4, column 'Range'.",
                  refused + "'NaN' in table 'Weapon', line 4, column 'ExpectedHits'.",
                  refused + "'inf' in table 'Weapon', line 5, column 'Damage'.",
                  refused + "'1e400' in table 'Weapon', row 2, column 'CoolDown'.",
                  refused + "'-inf' in table 'Weapon', row 2, column 'Range'.",
                  refused + "'1e30' in table 'MilkyWay', line 2, column 'Stone1Reward'.",
                  refused + "'nan' in table 'Challenge', line 2, column 'Enemy2Value'.",
                  refused + "'1e39' in table 'Waves', line 2, column 'Cells'.",
              }));
}

// The shared JSON reader refuses the depth before anything recurses into it.
TEST_F(GameDataTest, DeeplyNestedJsonTableEndsTheLoadWithTheReadersError) {
    // The prefix is 10 bytes long and opens two levels, so 254 more brackets reach level 256. The
    // next one, at byte 10 + 254 = 264, is the one refused.
    const std::string deep = "[{\"Name\": " + std::string(10000, '[') + std::string(10000, ']') + "}]";
    assets_.Set("Data/Weapon", deep);
    try {
        GameData::Load<WeaponRow>("Weapon");
        FAIL() << "the load went through";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "JSON nests deeper than 256 levels (at byte 264)");
    }
    EXPECT_EQ(GameData::Table<WeaponRow>(), nullptr);
}

TEST_F(GameDataTest, WavesFilesNameTheirFormations) {
    // Mixed line ends and a blank line must not disturb the rows, and the id "old" must give way
    // to each file's name.
    const char* grid = "FormationId,Canvas,Scale,Row,C1,C2\r\nold,c,1,1,1,0\r\n\r\nold,c,1,2,0,1\nold,c,1,3,1,1\n";
    assets_.Set("Data/Waves/F001", grid);
    assets_.Set("Data/Waves/F002", grid);
    assets_.Set("Data/Waves/Nested/F003", grid);
    GameData::AppendFolder<FormationGridRow>("Waves");
    const DataTable<FormationGridRow>* table = GameData::Table<FormationGridRow>();
    ASSERT_NE(table, nullptr);
    std::vector<std::string> ids;
    for (const auto& row : table->All()) ids.push_back(row.Id());
    // Sub-folders count, after the files above them in resource-path order.
    EXPECT_EQ(ids, (std::vector<std::string>{"F001:1", "F001:2", "F001:3", "F002:1", "F002:2", "F002:3", "F003:1",
                                             "F003:2", "F003:3"}));

    // Appending again rebuilds the same rows in place.
    GameData::AppendFolder<FormationGridRow>("Waves");
    // Three files with three rows each; the ids repeat, so the second pass overwrites and the
    // count stays 9.
    EXPECT_EQ(GameData::Table<FormationGridRow>()->Count(), 9);
}

TEST_F(GameDataTest, WavesFileWithALineBeforeTheHeaderGivesNoRows) {
    // The first line is taken for the header when the first column is rewritten, so FormationId
    // itself turns into F009 and no header is recognised afterwards.
    assets_.Set("Data/Waves/F009", "Designer note\nFormationId,Canvas,Scale,Row,C1\nx,c,1,1,1\n");
    GameData::AppendFolder<FormationGridRow>("Waves");
    EXPECT_EQ(GameData::Table<FormationGridRow>()->Count(), 0);
}

TEST_F(GameDataTest, EmptyWavesFolderRegistersNothing) {
    GameData::AppendFolder<FormationGridRow>("Waves");
    // Unlike Load, which registers an empty table when it finds no text.
    EXPECT_EQ(GameData::Table<FormationGridRow>(), nullptr);
}

TEST(LocalGameDataSource, RewriteFirstCsvColumn) {
    // The first line is kept, every later line with text gets the new first cell, and the blank
    // line stays blank. Line ends become plain line feeds, a line without a comma is replaced
    // whole, and quoted cells further on are untouched.
    EXPECT_EQ(LocalGameDataSource::RewriteFirstCsvColumn("H,a\r\nx,1\r\n\r\nonly\ry,\"2,3\"", "F7"),
              "H,a\nF7,1\n\nF7\nF7,\"2,3\"");
    // A blank name changes nothing, not even the line ends.
    EXPECT_EQ(LocalGameDataSource::RewriteFirstCsvColumn("H,a\r\nx,1", " "), "H,a\r\nx,1");
}

}  // namespace
}  // namespace quorbit
