/*
 * Checks how the research table is read from CSV text, cached and looked up, and how a research
 * turns its level into a value. The fixture supplies 15 valid rows; tests alter some of them and
 * either parse the text directly or install it as the resource that All() loads on first use.
 * Failures are compared by their full message, so the wording and row numbers are part of what is
 * tested. The last two tests look at the shipped table and at the value formula.
 */
#include "progression/LaboratoryResearchCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/data/GameDataRequirements.h"
#include "engine/resources/Resources.h"
#include "game/progression/LaboratoryResearchTest.h"

namespace quorbit {
namespace {

class LaboratoryResearchCatalogTest : public testing_support::LaboratoryResearchTest {};

// One row is replaced and the other fourteen stay valid, so the table keeps its 15 rows and the
// message can come only from the replaced row. The '0' case shows that a number is not accepted in
// place of a currency name, and 1e999 is refused because it is beyond the range of a double.
TEST_F(LaboratoryResearchCatalogTest, EveryFaultOfTheTableStopsTheLoadWithItsMessage) {
    struct Case {
        std::string row;  // replaces the table's second data row, line 3
        std::string message;
    };
    const std::string m = "[LaboratoryResearch] ";
    for (const Case& c : {
             Case{"P2,PurpleCore,2,1,GoldGain,Fixed,0,0", m + "Invalid row 3: expected 9 columns."},
             Case{" ,PurpleCore,2,1,GoldGain,Fixed,0,0,10", m + "Empty value at row 3."},
             Case{"P2,BlueCore,2,1,GoldGain,Fixed,0,0,10", m + "Invalid LaboratoryCurrencyType 'BlueCore' at row 3."},
             Case{"P2,0,2,1,GoldGain,Fixed,0,0,10", m + "Invalid LaboratoryCurrencyType '0' at row 3."},
             Case{"P2,PurpleCore,2.5,1,GoldGain,Fixed,0,0,10", m + "Invalid integer '2.5' at row 3."},
             Case{"P2,PurpleCore,2,x,GoldGain,Fixed,0,0,10", m + "Invalid integer 'x' at row 3."},
             Case{"P2,PurpleCore,2,1,Speed,Fixed,0,0,10", m + "Invalid LaboratoryResearchStat 'Speed' at row 3."},
             Case{"P2,PurpleCore,2,1,GoldGain,Curve,0,0,10",
                  m + "Invalid LaboratoryResearchValueMode 'Curve' at row 3."},
             Case{"P2,PurpleCore,2,1,GoldGain,Fixed,1.2.3,0,10", m + "Invalid number '1.2.3' at row 3."},
             Case{"P2,PurpleCore,2,1,GoldGain,Fixed,0,,10", m + "Invalid number '' at row 3."},
             Case{"P2,PurpleCore,2,1,GoldGain,Fixed,0,0,1e999", m + "Invalid number '1e999' at row 3."},
             Case{"P1,PurpleCore,2,1,GoldGain,Fixed,0,0,10", m + "Duplicate id 'P1'."},
         }) {
        SCOPED_TRACE(c.row);
        std::vector<std::string> rows = Rows();
        rows[1] = c.row;
        EXPECT_EQ(ErrorOf<GameDataError>([&] { LaboratoryResearchCatalog::Parse(Table(rows)); }), c.message);
    }
}

TEST_F(LaboratoryResearchCatalogTest, AnythingButFifteenRowsIsRefused) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{14}, std::size_t{16}}) {
        std::vector<std::string> rows = Rows();
        // Counts 0 and 14 cut the table short. For 16 it stays at its 15 rows, and the next line
        // adds one more with an id of its own, so that the count is the fault reported and not a
        // duplicate.
        rows.resize(std::min<std::size_t>(count, 15));
        if (count == 16) rows.push_back("X1,YellowCore,1,4,Attack,Fixed,0,0,1");
        EXPECT_EQ(ErrorOf<GameDataError>([&] { LaboratoryResearchCatalog::Parse(Table(rows)); }),
                  "[LaboratoryResearch] Expected 15 research rows, found " + std::to_string(count) + ".");
    }
}

// Row numbers count every line of the file, blank ones and the header included.
TEST_F(LaboratoryResearchCatalogTest, ReadsTrimmedCellsIgnoringCaseBlankLinesAndExtraColumns) {
    std::vector<std::string> rows = Rows();
    // Two cells follow the ninth and are ignored; only a row with fewer than nine is refused.
    rows[0] = " P1 , purplecore , 7 , -2 , ATTACK , fixed , 1.5 , 2e1 , .25 , note, more";
    std::string text = Table(rows);
    // Puts two blank lines after the header, one empty and one of spaces.
    text.insert(text.find('\n') + 1, "\r\n  \n");
    // Gives the newlines a preceding carriage return. The insertion moves the newline found at
    // `at` to `at + 1`, so the search resumes at `at + 2`; starting any earlier would find the
    // same newline again and never end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");

    const std::vector<LaboratoryResearchDefinition> all = LaboratoryResearchCatalog::Parse(text);
    ASSERT_EQ(all.size(), 15u);
    const LaboratoryResearchDefinition& first = all[0];
    EXPECT_EQ(first.Id, "P1");
    EXPECT_EQ(first.Currency, LaboratoryCurrencyType::PurpleCore);
    EXPECT_EQ(first.Column, 7);
    EXPECT_EQ(first.Row, -2);
    EXPECT_EQ(first.Stat, LaboratoryResearchStat::Attack);
    EXPECT_EQ(first.ValueMode, LaboratoryResearchValueMode::Fixed);
    EXPECT_DOUBLE_EQ(first.BaseValue, 1.5);
    EXPECT_DOUBLE_EQ(first.RowMultiplier, 20);
    EXPECT_DOUBLE_EQ(first.FixedValue, 0.25);
    EXPECT_EQ(all[14].Id, "K5");

    rows[2] = "P3,PurpleCore,1,1";
    text = Table(rows);
    text.insert(text.find('\n') + 1, "\n\n");
    EXPECT_EQ(ErrorOf<GameDataError>([&] { LaboratoryResearchCatalog::Parse(text); }),
              "[LaboratoryResearch] Invalid row 6: expected 9 columns.");
}

TEST_F(LaboratoryResearchCatalogTest, LoadsOnFirstUseAndKeepsOnlyACompleteLoad) {
    assets_.Erase(std::string(LaboratoryResearchCatalog::ResourcePath));
    // Drops what the resource cache may hold, so that the load has to look for the erased file.
    ResourceManager::ResetSharedCache();
    EXPECT_EQ(ErrorOf<GameDataError>([] { LaboratoryResearchCatalog::All(); }),
              "[LaboratoryResearch] Missing Resources/Data/Laboratory_Research.csv.");

    std::vector<std::string> rows = Rows();
    rows.pop_back();
    SetResearchTable(Table(rows));
    EXPECT_FALSE(ErrorOf<GameDataError>([] { LaboratoryResearchCatalog::All(); }).empty());

    SetResearchTable(Table(Rows()));
    EXPECT_EQ(LaboratoryResearchCatalog::All().size(), 15u);
    EXPECT_EQ(LaboratoryResearchCatalog::Get("G2").Stat, LaboratoryResearchStat::StageSkipChance);
    // Ids are matched exactly: "p1" is missing although P1 exists, unlike the currency, stat and
    // mode cells, which ignore case.
    for (const char* id : {"", "p1", "Missing"}) {
        EXPECT_EQ(ErrorOf<GameDataError>([&] { LaboratoryResearchCatalog::Get(id); }),
                  std::string("[LaboratoryResearch] Missing research id '") + id + "'.");
    }
}

TEST_F(LaboratoryResearchCatalogTest, TheShippedTableHoldsFivePerColourWithDistinctIds) {
    // Three things must change together to reach the shipped table: the root folder, the resource
    // cache and the catalogue already loaded from the fixture's table.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    ResourceManager::ResetSharedCache();
    LaboratoryResearchCatalog::ResetStatics();
    std::map<LaboratoryCurrencyType, int> perColour;
    for (const LaboratoryResearchDefinition& research : LaboratoryResearchCatalog::All())
        ++perColour[research.Currency];
    // Comparing the whole map also proves that no shipped row uses YellowCore. Distinct ids need
    // no check of their own, since the load refuses a duplicate.
    EXPECT_EQ(perColour, (std::map<LaboratoryCurrencyType, int>{{LaboratoryCurrencyType::PurpleCore, 5},
                                                                {LaboratoryCurrencyType::GreenCore, 5},
                                                                {LaboratoryCurrencyType::PinkCore, 5}}));
}

// Formula gives multiplier × floor(base × level × 1.016^(level − 1)). The floor comes before the
// multiplier: base 5, multiplier 3 at level 3 is 3 × 15 = 45, whereas flooring last would give 46.
// Fixed is level × fixed value and ignores the base, so 0.5 at level 3 is 1.5 despite a base of
// 10. Levels of zero or below give 0 in both modes.
TEST(LaboratoryResearchDefinition, ValueGrowsByFormulaOrFixedStepsFromNothingAtLevelZero) {
    struct Case {
        LaboratoryResearchValueMode mode;
        double base, multiplier, fixed;
        int level;
        double value;
    };
    using enum LaboratoryResearchValueMode;
    for (const Case& c : {
             Case{Formula, 10, 1, 0, 1, 10},
             Case{Formula, 10, 1, 0, 2, 20},    // floor(20 × 1.016)
             Case{Formula, 10, 1, 0, 3, 30},    // floor(30 × 1.016²)
             Case{Formula, 10, 1, 0, 10, 115},  // floor(100 × 1.016⁹)
             Case{Formula, 5, 3, 0, 3, 45},     // 3 × floor(15.48)
             Case{Formula, 10, 1, 0, 0, 0},
             Case{Formula, 10, 1, 0, -4, 0},
             Case{Fixed, 10, 1, 0.5, 3, 1.5},
             Case{Fixed, 0, 0, 0.5, -1, 0},
         }) {
        SCOPED_TRACE(c.level);
        const LaboratoryResearchDefinition research{
            .ValueMode = c.mode, .BaseValue = c.base, .RowMultiplier = c.multiplier, .FixedValue = c.fixed};
        EXPECT_DOUBLE_EQ(research.ValueAtLevel(c.level), c.value);
    }
}

}  // namespace
}  // namespace quorbit
