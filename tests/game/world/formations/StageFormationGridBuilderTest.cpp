/*
 * Checks how formation rows loaded from table text become one formation definition plus a list of
 * units, and how stage, canvas and scale texts are parsed. The grid tests register tables in
 * assets_, call LoadTables and then Build, which fills formation_ and units_ on the fixture. That
 * order matters, since a build before loading finds no rows. The parsing tests call their
 * functions directly on plain text.
 */
#include "world/formations/StageFormationGridBuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/data/GameData.h"
#include "game/world/formations/FormationTablesTest.h"
#include "world/formations/StageFormationParsing.h"

namespace quorbit {
namespace {

class StageFormationGridBuilderTest : public FormationTablesTest {
protected:
    bool Build(std::string_view id) {
        return StageFormationGridBuilder::TryBuild(GameData::Table<FormationGridRow>(), id, formation_, units_);
    }

    std::shared_ptr<const StageFormationDefinition> formation_;
    std::vector<StageFormationUnit> units_;
};

// The largest Row number is the top of the grid and GridY counts up from 0 at Row 1, so the Row 4
// cell comes out first, at GridY 3. Its 7 is capped to variant 3, and cells of 0 or below give no
// unit.
TEST_F(StageFormationGridBuilderTest, UnitsRunFromTheTopRowLeftToRightWithVariantsCappedAtThree) {
    // Rows 1, 2 and 4: row 3 is simply empty; the top row's cells set the column count.
    assets_.Set("Data/Waves/Gap",
                "FormationId,Canvas,Scale,Row,C1,C2,C3\n"
                "_,,,1,1,0,2,5\n"
                "_, TopNarrow , Small ,4,0,7,0\n"
                "_,,,2,-1,3,0\n");
    LoadTables();
    ASSERT_TRUE(Build("gap"));
    EXPECT_EQ(formation_->FormationId, "Gap");
    EXPECT_EQ(formation_->GridColumns, 3);
    EXPECT_EQ(formation_->GridRows, 4);
    EXPECT_FLOAT_EQ(formation_->ViewportLeft, 0.22f);
    EXPECT_FLOAT_EQ(formation_->ViewportTop, 0.78f);
    EXPECT_FLOAT_EQ(formation_->CellPadding, 0.12f);
    EXPECT_FLOAT_EQ(formation_->CameraWorldWidth, 8.8f);

    struct Expected {
        int order, variant, gridX, gridY;
    };
    const Expected expected[] = {{1, 3, 1, 3}, {2, 3, 1, 1}, {3, 1, 0, 0}, {4, 2, 2, 0}};
    ASSERT_EQ(units_.size(), std::size(expected));
    for (std::size_t i = 0; i < units_.size(); ++i) {
        SCOPED_TRACE(i);
        // Units keep the id as the caller wrote it, while the definition keeps the table's
        // spelling, Gap.
        EXPECT_EQ(units_[i].FormationId, "gap");
        EXPECT_EQ(units_[i].Order, expected[i].order);
        EXPECT_EQ(units_[i].EnemyVariant, expected[i].variant);
        EXPECT_EQ(units_[i].GridX, expected[i].gridX);
        EXPECT_EQ(units_[i].GridY, expected[i].gridY);
    }
}

// Row 2 is the top row and has one cell, so GridColumns is 1 while Row 1 still yields a unit at
// GridX 2. Whatever places the units has to clamp such a column.
TEST_F(StageFormationGridBuilderTest, ARowWiderThanTheTopOneGivesUnitsBeyondTheLastColumn) {
    // Two files whose ids differ only in case make one formation.
    assets_.Set("Data/Waves/Wider", "FormationId,Canvas,Scale,Row,C1\n_,,,2,1\n");
    assets_.Set("Data/Waves/wider", "FormationId,Canvas,Scale,Row,C1,C2,C3\n_,,,1,0,0,1\n");
    LoadTables();
    ASSERT_TRUE(Build("Wider"));
    EXPECT_EQ(formation_->GridColumns, 1);
    ASSERT_EQ(units_.size(), 2u);
    EXPECT_EQ(units_[1].GridX, 2);
}

TEST_F(StageFormationGridBuilderTest, NoRowsOrNoTargetsBuildNothing) {
    assets_.Set("Data/Waves/Empty", "FormationId,Canvas,Scale,Row,C1,C2\n_,,,1,0,-2\n");
    EXPECT_FALSE(Build("Empty"));  // no table yet
    LoadTables();
    // The leftover unit shows that a failed build also empties the output list.
    units_.push_back({});
    EXPECT_FALSE(Build("Empty"));
    EXPECT_TRUE(units_.empty());
    EXPECT_FALSE(Build("Other"));
    EXPECT_EQ(formation_, nullptr);
}

TEST(StageFormationParsing, StageTexts) {
    struct Case {
        const char* text;
        bool parsed;
        int stage;
    };
    // A text a-b means (a − 1) × 5 + b with b from 1 to 5, so 12-5 gives 55 + 5 = 60. With
    // 429496730-5 the sum would be 2147483650, past the int limit, so it is refused.
    const Case cases[] = {{"1-1", true, 1},  {"1-5", true, 5},          {"2-1", true, 6},
                          {" 3 ", true, 3},  {"12-5", true, 60},        {"1-6", false, 0},
                          {"0-2", false, 0}, {"x", false, 0},           {"", false, 0},
                          {"  ", false, 0},  {"0", false, 0},           {"-3", false, 0},
                          {"2-0", false, 0}, {"429496730-5", false, 0}, {"429496729-5", true, 2147483645}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting at −1 tells a written 0 from an untouched output: a refused text sets the stage
        // to 0.
        int stage = -1;
        EXPECT_EQ(StageFormationParsing::TryParseStage(c.text, stage), c.parsed);
        EXPECT_EQ(stage, c.stage);
    }
}

TEST(StageFormationParsing, CanvasAndScaleNamesFallBackToTheDefaults) {
    const FormationCanvasPreset boss = StageFormationParsing::Canvas(" BOSS ");
    EXPECT_FLOAT_EQ(boss.Left, 0.20f);
    EXPECT_FLOAT_EQ(boss.Bottom, 0.62f);
    const FormationCanvasPreset other = StageFormationParsing::Canvas("wide");
    EXPECT_FLOAT_EQ(other.Left, 0.12f);
    EXPECT_FLOAT_EQ(other.Right, 0.88f);
    EXPECT_FLOAT_EQ(other.Bottom, 0.58f);
    EXPECT_FLOAT_EQ(other.Top, 0.78f);
    EXPECT_FLOAT_EQ(StageFormationParsing::ScaleWidth("Tiny"), 10.0f);
    EXPECT_FLOAT_EQ(StageFormationParsing::ScaleWidth(""), 8.4f);
}

}  // namespace
}  // namespace quorbit
