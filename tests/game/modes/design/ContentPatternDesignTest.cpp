/*
 * Checks the per-content lookups of ContentPatternDesign against a small Content_Pattern table
 * written by the test itself. The fixture loads four rows before each test, so that the lookups
 * meet usable values, zeros, an empty mode and a content with no row. The expected result is then
 * the row's value, the caller's fallback, a StageFieldTuning default or a design-data error. A
 * test that needs other rows calls UsePatterns again, which replaces the whole table.
 */
#include "modes/design/ContentPatternDesign.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data/rows/ContentPatternRow.h"
#include "game/modes/ModesDataTest.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

class ContentPatternDesignTest : public ModesDataTest {
protected:
    void SetUp() override {
        // The base goes first: it installs the data source through which the rows below are
        // loaded.
        ModesDataTest::SetUp();
        // Boss has no row; Challenge an empty mode and no values.
        UsePatterns(
            "Idle,FormationWaves,TRUE,5,3,0,0,0,0,2.1,0.36,1,1,0.92,\n"
            "MilkyWay,MilkyWayMatryoshka,FALSE,6,0,0,0.72,0.08,0,2.1,0.36,1,1,1,\n"
            "Challenge,,FALSE,0,0,0,0,0,0,0,0,0,0,0,\n"
            "Invasion,linesixpush,FALSE,0,0,0.8,0.78,0.12,1.1,2.1,0.4,1.5,1,1.2,\n");
    }

    // Puts the column names in front of the rows. Each row needs all fifteen fields in that order
    // and its own line end; the comma that closes a row leaves Notes empty.
    void UsePatterns(const std::string& rows) const {
        UseTable<ContentPatternRow>("Content_Pattern",
                                    "Content,PatternMode,RequiresWaveSheet,Columns,Rows,RefillDuration,HoldViewportY,"
                                    "FailViewportY,MoveSpeed,IntroDistance,IntroDuration,ColumnSpacingScale,"
                                    "VisibleHeightScale,BufferedTopViewportY,Notes\n" +
                                        rows);
    }
};

// The mode is read from the table and not inferred from the content: Boss, having no row here,
// does not even count as a boss chase.
TEST_F(ContentPatternDesignTest, ModesCompareIgnoringCaseAndAnEmptyModeMatchesNone) {
    struct Case {
        ContentType content;
        bool formationWaves, bossChase, lineStream, matryoshka, pushes;
    };
    // The flags are not exclusive. The matryoshka mode and the line push both count as line
    // streams as well, while formation waves do not.
    const Case cases[] = {
        {ContentType::Idle, true, false, false, false, false},
        {ContentType::MilkyWay, false, false, true, true, false},
        // "linesixpush" is LineSixPush.
        {ContentType::Invasion, false, false, true, false, true},
        {ContentType::Challenge, false, false, false, false, false},
        {ContentType::Boss, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.content));
        EXPECT_EQ(ContentPatternDesign::UsesFormationWaves(c.content), c.formationWaves);
        EXPECT_EQ(ContentPatternDesign::UsesBossChase(c.content), c.bossChase);
        EXPECT_EQ(ContentPatternDesign::UsesLineStream(c.content), c.lineStream);
        EXPECT_EQ(ContentPatternDesign::UsesMilkyWayMatryoshka(c.content), c.matryoshka);
        EXPECT_EQ(ContentPatternDesign::PushesLineToBottom(c.content), c.pushes);
    }
    // A missing row and a row with an empty mode both match no mode; HasPattern is what tells them
    // apart, false for Boss and true for Challenge.
    EXPECT_EQ(ContentPatternDesign::Mode(ContentType::Boss), "");
    EXPECT_FALSE(ContentPatternDesign::HasPattern(ContentType::Boss));
    EXPECT_TRUE(ContentPatternDesign::HasPattern(ContentType::Challenge));
    EXPECT_TRUE(ContentPatternDesign::RequiresWaveSheet(ContentType::Idle));
    EXPECT_FALSE(ContentPatternDesign::RequiresWaveSheet(ContentType::Boss));
}

// A zero in a number column means "not set", just like a missing row, so a table cannot use it to
// ask for zero columns or zero speed.
TEST_F(ContentPatternDesignTest, NumbersFallBackWithoutARowOrAPositiveValue) {
    // Invasion's columns are 0, Boss has no row.
    EXPECT_EQ(ContentPatternDesign::Columns(ContentType::Invasion, 6), 6);
    EXPECT_EQ(ContentPatternDesign::Columns(ContentType::Boss, 6), 6);
    // The row's 6 wins over the fallback of 4, which shows that the fallback is not a limit.
    EXPECT_EQ(ContentPatternDesign::Columns(ContentType::MilkyWay, 4), 6);
    EXPECT_EQ(ContentPatternDesign::Rows(ContentType::Idle, 1), 3);
    EXPECT_FLOAT_EQ(ContentPatternDesign::HoldViewportY(ContentType::MilkyWay, 0.5f), 0.72f);
    EXPECT_FLOAT_EQ(ContentPatternDesign::HoldViewportY(ContentType::Challenge, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ContentPatternDesign::MoveSpeed(ContentType::Invasion, 3), 1.1f);
    // MilkyWay has a row, but its MoveSpeed is 0, so the caller's 3 is returned.
    EXPECT_FLOAT_EQ(ContentPatternDesign::MoveSpeed(ContentType::MilkyWay, 3), 3);
    EXPECT_FLOAT_EQ(ContentPatternDesign::RefillDuration(ContentType::Invasion, 2), 0.8f);
    // The two intro lookups take no fallback from the caller; StageFieldTuning supplies it, for
    // Boss without a row and for Challenge with a zero alike.
    EXPECT_FLOAT_EQ(ContentPatternDesign::IntroDuration(ContentType::Invasion), 0.4f);
    EXPECT_FLOAT_EQ(ContentPatternDesign::IntroDuration(ContentType::Boss),
                    StageFieldTuning::AirShooterWaveIntroDuration());
    EXPECT_FLOAT_EQ(ContentPatternDesign::IntroDistance(ContentType::Challenge),
                    StageFieldTuning::AirShooterWaveIntroDistance());
}

TEST_F(ContentPatternDesignTest, InvasionsFailLineFollowsThePlayerWhileOnScreen) {
    struct Case {
        ContentType content;
        float playerViewportY;
        float failViewportY;
    };
    // For Invasion a player position of 0 still counts as on screen and is used as it is, although
    // a 0 in the table would mean "not set". Positions 1.3 and -0.1 are off screen and give the
    // row's 0.12. MilkyWay ignores the player and keeps its 0.08.
    const Case cases[] = {
        {ContentType::Invasion, 0.4f, 0.4f},
        {ContentType::Invasion, 0, 0},
        {ContentType::Invasion, 1.3f, 0.12f},
        {ContentType::Invasion, -0.1f, 0.12f},
        {ContentType::MilkyWay, 0.4f, 0.08f},
        // No value in the row: the caller's fallback.
        {ContentType::Challenge, 0.4f, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ContentPatternDesign::ResolveFailViewportY(c.content, c.playerViewportY, 0.3f), c.failViewportY)
            << EnumName(c.content) << " " << c.playerViewportY;
    }
}

TEST_F(ContentPatternDesignTest, OnlyInvasionSpacesItsLinesOnTheGrid) {
    // The 9 is a fallback that Invasion must ignore: its columns stand 1.5 grid spacings apart,
    // from ColumnSpacingScale. MilkyWay has a scale of 1 in its row but still takes the caller's
    // 9.
    EXPECT_FLOAT_EQ(ContentPatternDesign::LineColumnWorldSpacing(ContentType::Invasion, 9),
                    1.5f * StageFieldTuning::DefaultTargetGridXSpacing());
    EXPECT_FLOAT_EQ(ContentPatternDesign::LineColumnWorldSpacing(ContentType::MilkyWay, 9), 9);
    EXPECT_FLOAT_EQ(ContentPatternDesign::LineColumnWorldSpacing(ContentType::MilkyWay),
                    StageFieldTuning::AirShooterTargetColumnSpacing());
    // The column scale of 1.5 does not carry over to the rows, which stay one grid spacing apart.
    EXPECT_FLOAT_EQ(ContentPatternDesign::LineRowWorldSpacing(ContentType::Invasion, 9),
                    StageFieldTuning::DefaultTargetGridYSpacing());
    EXPECT_FLOAT_EQ(ContentPatternDesign::LineRowWorldSpacing(ContentType::Challenge),
                    StageFieldTuning::AirShooterTargetRowSpacing());

    // MilkyWay keeps the value it is given up to the top of the screen, so 1.3 becomes 1 and 0.5
    // stays. For Invasion 0.2 comes out as 0.85.
    EXPECT_FLOAT_EQ(ContentPatternDesign::TargetableViewportTop(ContentType::MilkyWay, 1.3f), 1);
    EXPECT_FLOAT_EQ(ContentPatternDesign::TargetableViewportTop(ContentType::MilkyWay, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ContentPatternDesign::TargetableViewportTop(ContentType::Invasion, 0.2f), 0.85f);

    // Without a spacing scale Invasion uses the grid spacing as it is.
    UsePatterns("Invasion,InvasionRandomSpawn,FALSE,6,0,0,0,0,0,0,0,0,0,1,\n");
    EXPECT_FLOAT_EQ(ContentPatternDesign::LineColumnWorldSpacing(ContentType::Invasion, 9),
                    StageFieldTuning::DefaultTargetGridXSpacing());
}

// This lookup has no fallback: a bad value or a missing row throws, each with its own message. The
// upper end is included, as MilkyWay's 1 passes, while Challenge's 0 and Invasion's 1.2 are
// refused.
TEST_F(ContentPatternDesignTest, BufferedTopViewportYMustLieAboveZeroUpToOne) {
    EXPECT_FLOAT_EQ(ContentPatternDesign::BufferedTopViewportY(ContentType::MilkyWay), 1);
    EXPECT_FLOAT_EQ(ContentPatternDesign::BufferedTopViewportY(ContentType::Idle), 0.92f);
    struct Case {
        ContentType content;
        const char* message;
    };
    const Case cases[] = {
        {ContentType::Challenge, "[ContentPatternDesign] Challenge has invalid BufferedTopViewportY."},
        {ContentType::Invasion, "[ContentPatternDesign] Invasion has invalid BufferedTopViewportY."},
        {ContentType::Boss, "[ContentPatternDesign] Missing Content_Pattern row for Boss."},
    };
    for (const Case& c : cases)
        ExpectGameDataError([&] { ContentPatternDesign::BufferedTopViewportY(c.content); }, c.message);
}

}  // namespace
}  // namespace quorbit
