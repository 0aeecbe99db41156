/*
 * Checks that quest table text becomes two tracks of quest definitions or is turned down with an
 * exact message. The cell splitting of ParseCsv is tested alone, then Parse on small handwritten
 * tables, where a fault surfaces as a GameDataError. The last two tests go through the asset
 * loading instead: once with the table the fixture writes, once with the real assets folder. Parse
 * returns its catalog by value, so the handwritten tables need neither an asset nor saved player
 * data.
 */
#include "progression/GuideQuestCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/GameDataRequirements.h"
#include "engine/resources/Resources.h"
#include "game/progression/GuideQuestTest.h"

namespace quorbit {
namespace {

using halvicorn::GuideQuestDefinitionPtr;
using halvicorn::GuideQuestProgressMode;

class GuideQuestCatalogTest : public testing_support::GuideQuestTest {
protected:
    // Reduces a track to its ids in track order, so one comparison checks membership and order
    // together.
    static std::vector<std::string> Ids(const std::vector<GuideQuestDefinitionPtr>& track) {
        std::vector<std::string> ids;
        for (const GuideQuestDefinitionPtr& quest : track) ids.push_back(quest->Id());
        return ids;
    }
};

TEST_F(GuideQuestCatalogTest, CsvCellsFollowQuotesAndEveryKindOfLineBreak) {
    const struct {
        // The byte order mark is a separate literal because a hex escape takes in every hex digit
        // that follows it, and the "a" of "a,b" is one.
        std::string text;
        // A final line break opens one more row holding a single empty cell, and empty text gives
        // that same single row, so callers must expect blank rows.
        std::vector<CsvCells> rows;
    } cases[] = {
        {"\xEF\xBB\xBF" "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\nc", {{"a"}, {"b"}, {"c"}}},
        {"\"x,y\",\"line\r\nbreak\",\"say \"\"hi\"\"\"", {{"x,y", "line\r\nbreak", "say \"hi\""}}},
        {"a,\n", {{"a", ""}, {""}}},
        {"", {{""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(GuideQuestCatalog::ParseCsv(c.text), c.rows) << c.text;
}

TEST_F(GuideQuestCatalogTest, RowsFormTheTracksByIdInFileOrderWithTheirConditionsAndRewards) {
    // The header cells differ from the usual ones in order, case and spacing, and Notes is a
    // column the catalog does not know, so columns have to be found by name.
    const GuideQuestCatalog catalog = GuideQuestCatalog::Parse(
        " rewardamount ,Notes,QUESTID,Conditions,RewardType,Description\r\n"
        "20,x,T1,enemy_kill::5:accumulate,Star,\"Defeat 5, quickly\"\r\n"
        "7,,r2, stage_reached : : 10 : HIGHEST | upgrade_level:attack:0:other ,Star,Two\r\n"
        ",,  ,,,\r\n"
        "99999999999,,1,content_clear:Boss:1:highest,EngineCoin,One\r\n"
        "5,,R1,training::1:accumulate,TrainingPoint,\r\n");
    // The row of blank cells yields no quest. Ids beginning with R in either case go to the repeat
    // track, the others to the normal one.
    EXPECT_EQ(Ids(catalog.Normal), (std::vector<std::string>{"T1", "1"}));
    EXPECT_EQ(Ids(catalog.Repeat), (std::vector<std::string>{"r2", "R1"}));

    const halvicorn::GuideQuestDefinition& first = *catalog.Normal[0];
    EXPECT_EQ(first.Description(), "Defeat 5, quickly");
    EXPECT_FALSE(first.Repeatable());
    EXPECT_EQ(first.Reward(), halvicorn::RewardEntry("Star", 20, ""));
    // This amount is beyond 32 bits and must come through whole, neither wrapped nor cut.
    EXPECT_EQ(catalog.Normal[1]->Reward().Amount(), 99999999999);

    const halvicorn::GuideQuestDefinition& repeat = *catalog.Repeat[0];
    EXPECT_TRUE(repeat.Repeatable());
    // Stops the test here on a wrong count, since both entries are indexed below.
    ASSERT_EQ(repeat.Conditions().size(), 2u);
    // Written as " stage_reached : : 10 : HIGHEST ", so each part is trimmed, an empty target
    // stays allowed and the mode ignores case.
    const halvicorn::GuideQuestCondition& stage = repeat.Conditions()[0];
    EXPECT_EQ(stage.Type(), "stage_reached");
    EXPECT_EQ(stage.Target(), "");
    EXPECT_EQ(stage.Goal(), 10);
    EXPECT_EQ(stage.Mode(), GuideQuestProgressMode::Highest);
    const halvicorn::GuideQuestCondition& upgrade = repeat.Conditions()[1];
    EXPECT_EQ(upgrade.Target(), "attack");
    EXPECT_EQ(upgrade.Goal(), 1);  // at least 1
    // The mode was given as "other": a word that is not recognised falls back to Accumulate and is
    // no error.
    EXPECT_EQ(upgrade.Mode(), GuideQuestProgressMode::Accumulate);
}

TEST_F(GuideQuestCatalogTest, EveryFaultStopsTheLoadWithItsMessage) {
    const std::string header = "QuestId,Description,Conditions,RewardType,RewardAmount\n";
    // A valid repeat row that follows the faulty normal rows, so that the expected message comes
    // from the row's own fault and not from a missing track.
    const std::string repeat = "R1,,training::1:accumulate,Star,1\n";
    const struct {
        // A header alone counts as no data, just like empty text. In the first condition case
        // "stage_clear::5:highest" is fine and "training:1:accumulate" has three parts instead of
        // four, so the message quotes only the bad one.
        std::string text;
        std::string message;
    } cases[] = {
        {"QuestId,Description,Conditions,RewardType,RewardAmount", "Guide_Quest.csv has no data rows."},
        {"", "Guide_Quest.csv has no data rows."},
        {header + "1,,stage_clear::5:highest|training:1:accumulate,Star,1\n" + repeat,
         "Guide quest '1' has invalid condition 'training:1:accumulate'."},
        {header + "1,,,Star,1\n" + repeat, "Guide quest '1' has invalid condition ''."},
        {header + "1,,stage_clear::five:highest,Star,1\n" + repeat, "Guide quest '1' has invalid goal 'five'."},
        {header + "1,,stage_clear::2.5:highest,Star,1\n" + repeat, "Guide quest '1' has invalid goal '2.5'."},
        {header + "1,,stage_clear::5:highest,,1\n" + repeat, "Guide quest '1' is invalid."},
        {header + "1,,stage_clear::5:highest,Star,0\n" + repeat, "Guide quest '1' is invalid."},
        {header + "1,,stage_clear::5:highest,Star,lots\n" + repeat, "Guide quest '1' is invalid."},
        {header + repeat, "Guide quest data requires both normal and repeat tracks."},
        {header + "1,,stage_clear::5:highest,Star,1\n", "Guide quest data requires both normal and repeat tracks."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf<GameDataError>([&] { GuideQuestCatalog::Parse(c.text); }), c.message) << c.text;
    }
}

TEST_F(GuideQuestCatalogTest, TheFirstUseNeedsTheTable) {
    // Without a table the first use throws. The failure must not stick, as the same call has to
    // succeed below once the table exists.
    EXPECT_EQ(ErrorOf<GameDataError>([] { GuideQuest::Initialize(); }),
              "Missing required guide quest data 'Data/Guide_Quest'.");
    // SetQuests also resets the shared resource cache, so the next load looks at the new text.
    SetQuests({"1,,stage_clear::5:highest,Star,1", "R1,,training::1:accumulate,Star,1"});
    GuideQuest::Initialize();
    EXPECT_EQ(VisibleId(), "1");
}

TEST_F(GuideQuestCatalogTest, TheShippedTableHasBothTracksAndItsSpecialQuests) {
    // Points the resources at the real assets folder, so this test depends on the table's content
    // and fails when one of these quests is renamed or dropped.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    const GuideQuestCatalog catalog = GuideQuestCatalog::Load();
    const std::vector<std::string> normal = Ids(catalog.Normal);
    const std::vector<std::string> repeat = Ids(catalog.Repeat);
    EXPECT_EQ(normal.front(), "T1");
    EXPECT_NE(std::ranges::find(normal, "7"), normal.end());
    EXPECT_TRUE(std::ranges::any_of(catalog.Normal, [](const GuideQuestDefinitionPtr& quest) {
        return GuideQuestCatalog::IsWeaponSelection(*quest);
    }));
    // GuideQuestTest.cpp expects the daily claims to be saved under the ids R5 and R7, which ties
    // these two rows to code as well as to the table.
    EXPECT_NE(std::ranges::find(repeat, "R5"), repeat.end());
    EXPECT_NE(std::ranges::find(repeat, "R7"), repeat.end());
}

}  // namespace
}  // namespace quorbit
