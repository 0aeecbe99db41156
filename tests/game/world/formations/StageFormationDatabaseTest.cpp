/*
 * Checks how stage, challenge and simulator settings become a sequence of waves, entries and
 * units, and how its targets map to cells of a combat grid. Tests write small tables to a
 * temporary folder, load them and then build, so files must be written before LoadTables. Results
 * are handed out through a shared pointer and cached by stage, and most failures set that pointer
 * to null. The simulator tests reuse the same tables but switch modes that take over before the
 * authored stage is read.
 */
#include "world/formations/StageFormationDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Log.h"
#include "game/world/formations/FormationTablesTest.h"

namespace quorbit {
namespace {

// The waves as "wave:formation index…" with a "*" for the boss, e.g. "2:A0,A1 3:K*".
std::string Describe(const StageFormationSequence& sequence) {
    // Waves are printed one by one and not merged by number, so two formations in wave 2 read
    // "2:A0,A1 2:B2". A boss shows "*" in place of an index, because it takes no number in the
    // count of normal targets.
    std::string text;
    for (const StageFormationWave& wave : sequence.Waves()) {
        text += (text.empty() ? "" : " ") + std::to_string(wave.WaveIndex()) + ":";
        for (std::size_t i = 0; i < wave.Entries().size(); ++i) {
            const StageFormationEntry& entry = wave.Entries()[i];
            text += (i == 0 ? "" : ",") + entry.Formation()->FormationId +
                    (entry.IsBoss() ? "*" : std::to_string(entry.TargetIndex()));
        }
    }
    return text;
}

class StageFormationDatabaseTest : public FormationTablesTest {
protected:
    void SetUp() override {
        FormationTablesTest::SetUp();
        // The first number is the row and the rest are its cells, where 0 is empty and other
        // values give the variant. "1,1,2" is therefore row 1 with variants 1 and 2. Loading is
        // left to the tests, which first add their own stage rows.
        Formation("A", "C1,C2", "1,1,2");       // two targets
        Formation("B", "C1", "1,3");            // one target
        Formation("K", "C1,C2,C3", "1,0,1,0");  // the boss formation
    }

    // As a member it exists before SetUp runs, so messages logged while the tables load are
    // captured too.
    engine::LogCapture log_;
};

TEST_F(StageFormationDatabaseTest, RowsOfAStageBecomeWavesInWaveOrderWithTheBossAfterItsRow) {
    // The rows are out of order on purpose. The label 1-2 means stage 2 and 2-2 means (2 - 1) × 5
    // + 2 = 7.
    StageWaves("1-2,3,B,\n1-2,2,A|B,K\n7,1,A,\n2-2,2,B,\n");
    LoadTables();
    struct Case {
        int stage;
        std::string waves;
        int normalTargets;
    };
    const Case cases[] = {
        {2, "2:A0,A1 2:B2 3:K* 3:B3", 4},
        // Both the label 2-2 and the plain number 7 name stage 7; the rows merge before the sort.
        {7, "1:A0,A1 2:B2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageFormationDatabase::SequencePtr sequence;
        ASSERT_TRUE(StageFormationDatabase::TryBuild(c.stage, sequence));
        // The boss of the row for wave 2 gets wave number 3 and stands before the row authored as
        // wave 3. It uses up no index, so the B after it is 3 and not 4.
        EXPECT_EQ(Describe(*sequence), c.waves);
        EXPECT_EQ(sequence->NormalTargetCount(), c.normalTargets);
    }
    StageFormationDatabase::SequencePtr stage2;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(2, stage2));
    EXPECT_TRUE(stage2->HasBoss());
    // Four normal targets plus the boss.
    EXPECT_EQ(stage2->TargetCount(), 5);
    // The cell in K holds 1, but a boss entry reports variant 0 whatever its cell says.
    EXPECT_EQ(stage2->Waves()[2].Entries()[0].EnemyVariant(), 0);
    EXPECT_EQ(stage2->Waves()[2].Entries()[0].Unit()->GridX, 1);  // the boss formation's first unit
    // Indices 0 to 3 follow the normal targets across the waves: 1 and 2 from A, then 3 from each
    // B. Index 4, past the last of them, and -1 both answer 1 instead of failing.
    const std::vector<int> variants{stage2->Variant(0), stage2->Variant(1), stage2->Variant(2),
                                    stage2->Variant(3), stage2->Variant(4), stage2->Variant(-1)};
    EXPECT_EQ(variants, (std::vector<int>{1, 2, 3, 3, 1, 1}));
    EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(StageFormationDatabaseTest, AStageBeyondTheLastAuthoredOneReplaysItAndOneBelowTheFirstFails) {
    StageWaves("3,1,A,\n10-5,1,B,\n");  // stages 3 and 50
    LoadTables();
    StageFormationDatabase::SequencePtr sequence;
    // 57 lies past the last authored stage, 50, so stage 50 is played.
    ASSERT_TRUE(StageFormationDatabase::TryBuild(57, sequence));
    EXPECT_EQ(Describe(*sequence), "1:B0");
    StageFormationDatabase::SequencePtr again;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(57, again));
    EXPECT_EQ(again, sequence);  // cached under the stage asked for

    // The failed call has to clear the pointer left in again by the build before it; otherwise a
    // caller could go on with the old stage.
    EXPECT_FALSE(StageFormationDatabase::TryBuild(1, again));
    EXPECT_EQ(again, nullptr);
    EXPECT_FALSE(StageFormationDatabase::TryBuild(2, again));

    StageFormationDatabase::ResetCache();
    ASSERT_TRUE(StageFormationDatabase::TryBuild(57, again));
    // The first sequence is still held here, so its address cannot be reused, and a different
    // pointer proves that a new one was built.
    EXPECT_NE(again, sequence);
}

TEST_F(StageFormationDatabaseTest, MissingFormationsAreSkippedButAMissingBossFailsTheStage) {
    // The list is quoted because it contains commas, which would otherwise split the CSV fields.
    // Commas and semicolons both separate ids here, as the pipe does in other tests.
    StageWaves("1,1,\"A, ,B;;C\",\n2,1,A,Nope\n3,1,Nope,\n");
    LoadTables();
    StageFormationDatabase::SequencePtr sequence;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(1, sequence));
    EXPECT_EQ(Describe(*sequence), "1:A0,A1 1:B2");
    // The list has two blank ids, one of a single space and one with nothing between the
    // semicolons, yet they bring one warning between them.
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[StageFormationDatabase] Missing formation ''.",
                                        "[StageFormationDatabase] Missing formation 'C'."}));

    // Cleared so that the next comparison sees the messages of stage 2 alone.
    log_.Clear();
    // Formation A alone would build, but a stage that names a boss must not be played without it.
    EXPECT_FALSE(StageFormationDatabase::TryBuild(2, sequence));
    EXPECT_EQ(sequence, nullptr);
    EXPECT_EQ(log_.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[StageFormationDatabase] Missing boss formation 'Nope'."}));

    // Nothing builds: the empty sequence is handed out, and neither it nor the failure is cached.
    EXPECT_FALSE(StageFormationDatabase::TryBuild(3, sequence));
    // Unlike the missing boss above, this failure leaves a non-null pointer, so callers must go by
    // the return value and not by the pointer.
    ASSERT_NE(sequence, nullptr);
    EXPECT_FALSE(sequence->HasContent());
}

TEST_F(StageFormationDatabaseTest, EveryBossWaveIsPlayedButOneBossIsCounted) {
    StageWaves("1,1,A,K\n1,2,,K\n");
    LoadTables();
    StageFormationDatabase::SequencePtr sequence;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(1, sequence));
    // Each boss wave is numbered one above its row, so rows 1 and 2 give 2 and 3. The second row
    // has no formations and consists of its boss alone. The count is 2 + 1 = 3, with the boss
    // added once.
    EXPECT_EQ(Describe(*sequence), "1:A0,A1 2:K* 3:K*");
    EXPECT_EQ(sequence->TargetCount(), 3);
}

TEST_F(StageFormationDatabaseTest, MissingTablesGiveNoSequence) {
    StageFormationDatabase::SequencePtr sequence;
    EXPECT_FALSE(StageFormationDatabase::TryBuild(1, sequence));  // nothing loaded
    StageWaves("1,1,A,\n");
    // Loads the stage table by itself, without the formation folder, to reach the case where a row
    // exists but its formation cannot be looked up.
    GameData::LoadOptional<StageWaveRow>("Stage_Wave");
    EXPECT_FALSE(StageFormationDatabase::TryBuild(1, sequence));  // no grid table
    EXPECT_FALSE(StageFormationDatabase::TryBuildContent(ContentType::Challenge, 1, sequence));
    EXPECT_EQ(sequence, nullptr);
}

TEST_F(StageFormationDatabaseTest, ChallengeLevelsPickTheirKeyAndReplayTheLast) {
    // The waves of CH1 are listed backwards and are sorted by number. The key ch2 is in lower case
    // and still matches level 2, so keys are compared without regard to case.
    Challenges("CH1,2,B,\nCH1,1,A,\nch2,1,B,K\nCH3,1,A|Nope,\n");
    LoadTables();
    struct Case {
        ContentType content;
        int level;
        bool built;
        std::string waves;
    };
    const Case cases[] = {
        {ContentType::Challenge, 1, true, "1:A0,A1 2:B2"},
        {ContentType::Challenge, 2, true, "1:B0 2:K*"},
        {ContentType::Challenge, 0, false, ""},
        {ContentType::Idle, 1, false, ""},
        {ContentType::Boss, 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StageFormationDatabase::SequencePtr sequence;
        // Level 0 has no key to play. Idle and Boss are refused here, since outside the simulator
        // this call does not build them from the stage table.
        EXPECT_EQ(StageFormationDatabase::TryBuildContent(c.content, c.level, sequence), c.built);
        EXPECT_EQ(sequence ? Describe(*sequence) : "", c.waves);
    }
    EXPECT_TRUE(log_.Messages().empty());

    // Levels 3 and beyond play CH3, whose missing formation fails the whole level.
    StageFormationDatabase::SequencePtr sequence;
    // Level 9 is past the last key and replays CH3. Formation A exists, but challenge content is
    // stricter than a stage: one missing formation is logged as an error and nothing is built,
    // where a stage would skip it with a warning.
    EXPECT_FALSE(StageFormationDatabase::TryBuildContent(ContentType::Challenge, 9, sequence));
    EXPECT_EQ(sequence, nullptr);
    EXPECT_EQ(log_.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[StageFormationDatabase] Missing required content formation 'Nope'."}));
}

TEST_F(StageFormationDatabaseTest, CombatCellsShareAGroupPerFormationOccurrence) {
    StageWaves("1,1,A|A,\n1,2,A,K\n");
    LoadTables();
    // Two targets from each of three A formations plus one slot for the boss make 7.
    std::vector<CombatCellAddress> cells(7);
    ASSERT_TRUE(StageFormationDatabase::TryBuildCombatCells(ContentType::Idle, 1, cells));
    const auto group = [](int wave, int ordinal) {
        // The wave is the zero-based position in the sequence, not the number in the table. The
        // three A waves are therefore 0, 1 and 2, although their rows say 1, 1 and 2.
        return StageFormationDatabase::CombatGridGroup(1, wave, ordinal, "A");
    };
    // Each formation id of a row is a wave of its own, so every occurrence is the first of its wave.
    const std::vector<CombatCellAddress> expected{
        {group(0, 1), 0, 0, 2, 1},
        {group(0, 1), 1, 0, 2, 1},
        {group(1, 1), 0, 0, 2, 1},
        {group(1, 1), 1, 0, 2, 1},
        {group(2, 1), 0, 0, 2, 1},
        {group(2, 1), 1, 0, 2, 1},
        {},
    };
    // The fields are group, column, row, columns and rows. Both targets of one A share a group and
    // differ in column. The boss has no cell, so its slot equals a default address.
    EXPECT_EQ(cells, expected);
    // The same formation played twice must not share a group, or the targets of two waves would
    // fall into one grid.
    EXPECT_NE(group(0, 1), group(1, 1));

    std::vector<CombatCellAddress> none;
    // An empty buffer is refused even though stage 1 itself can be built. MilkyWay content and
    // stage 0 are refused with a usable buffer.
    EXPECT_FALSE(StageFormationDatabase::TryBuildCombatCells(ContentType::Idle, 1, none));
    std::vector<CombatCellAddress> one(1);
    EXPECT_FALSE(StageFormationDatabase::TryBuildCombatCells(ContentType::MilkyWay, 1, one));
    EXPECT_FALSE(StageFormationDatabase::TryBuildCombatCells(ContentType::Idle, 0, one));
}

TEST(StageFormationCombatGridGroup, HashesInWrappingArithmeticAndNeverGivesZero) {
    // The hash starts at 17, and each of stage, wave and ordinal is added after a multiply by 31:
    // ((17 × 31 + 1) × 31 + 0) × 31 + 1 = 507409.
    EXPECT_EQ(StageFormationDatabase::CombatGridGroup(1, 0, 1, ""), 17 * 31 * 31 * 31 + 31 * 31 + 1);
    // "A" is one more multiply by 31 plus 65; "é" is one UTF-16 unit, "😀" two.
    EXPECT_EQ(StageFormationDatabase::CombatGridGroup(1, 0, 1, "A"), (17 * 31 * 31 * 31 + 31 * 31 + 1) * 31 + 65);
    // The expected values are worked out in unsigned numbers, where wrapping is defined in C++;
    // overflow of a signed int is not.
    const std::uint32_t base = 17u * 31 * 31 * 31 + 31 * 31 + 1;
    EXPECT_EQ(static_cast<std::uint32_t>(StageFormationDatabase::CombatGridGroup(1, 0, 1, "\xC3\xA9")),
              base * 31 + 0xE9);
    // The four UTF-8 bytes are one code point above 0xFFFF, which UTF-16 writes as the pair 0xD83D
    // and 0xDE00. Each half is hashed as a step of its own, so hashing the raw bytes would give
    // another group.
    EXPECT_EQ(static_cast<std::uint32_t>(StageFormationDatabase::CombatGridGroup(1, 0, 1, "\xF0\x9F\x98\x80")),
              (base * 31 + 0xD83D) * 31 + 0xDE00);
    // Large stages wrap; the sign of the result is kept.
    const std::uint32_t wrapped = ((17u * 31 + 0x7FFFFFFFu) * 31) * 31;
    EXPECT_EQ(static_cast<std::uint32_t>(StageFormationDatabase::CombatGridGroup(0x7FFFFFFF, 0, 0, "")), wrapped);
    // h = 0 only for inputs chosen so: stage -(17 × 31) leaves 0 after the first step.
    EXPECT_EQ(StageFormationDatabase::CombatGridGroup(-17 * 31, 0, 0, ""), 1);
}

class StageFormationSimulatorTest : public StageFormationDatabaseTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it prepares the folder and the small formations; the
        // files added here must be in place before LoadTables reads them.
        StageFormationDatabaseTest::SetUp();
        // The grid is as high as its largest row number, so the missing row 2 still counts. Units
        // follow the order of the file, not of the rows: first column 0, row 2, then column 4, row
        // 0, counted from 0.
        Formation("Wide", "C1,C2,C3,C4,C5", "3,1,0,0,0,0\n1,0,0,0,0,7");  // 5 × 3
        Formation("Tall", "C1,C2,C3,C4", "4,0,2,0,0");                    // 4 × 4
        StageWaves("1,1,A,\n");
        LoadTables();
        // Being active does not replace a stage by itself; the tests below also choose a mode.
        SimulatorRuntime::SetActive(true);
    }
};

TEST_F(StageFormationSimulatorTest, InfiniteModeGivesTheEndlessGridForStagesAndContent) {
    SimulatorRuntime::SetInfiniteMode(true);
    StageFormationDatabase::SequencePtr sequence;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(1, sequence));
    ASSERT_EQ(sequence->Waves().size(), 1u);
    // This refers into the sequence, so it must not be used once the next build gives the pointer
    // a new value.
    const std::vector<StageFormationEntry>& entries = sequence->Waves()[0].Entries();
    ASSERT_EQ(entries.size(), 25u);
    EXPECT_EQ(entries[0].Formation()->FormationId, "SimulatorInfinite5x5");
    // Units fill the grid row by row: index 7 = 1 × 5 + 2 is column 2 of row 1, and Order counts
    // from 1, hence 8.
    EXPECT_EQ(entries[7].Unit()->GridX, 2);
    EXPECT_EQ(entries[7].Unit()->GridY, 1);
    EXPECT_EQ(entries[7].Unit()->Order, 8);
    // Both values fit index mod 3 plus 1: 7 gives 1 + 1 = 2 and 24 gives 0 + 1 = 1.
    EXPECT_EQ(sequence->Variant(7), 2);
    EXPECT_EQ(sequence->Variant(24), 1);
    EXPECT_FALSE(sequence->HasBoss());
    // Boss content, which this call refuses outside the simulator, gets the same 25 targets in
    // infinite mode.
    ASSERT_TRUE(StageFormationDatabase::TryBuildContent(ContentType::Boss, 1, sequence));
    EXPECT_EQ(sequence->TargetCount(), 25);
}

TEST_F(StageFormationSimulatorTest, FormationModeReplacesTheStageWithTheFormationUnderTest) {
    SimulatorRuntime::SetFormationMode(true);
    // The spaces and the lower case show that the id is trimmed and matched without regard to
    // case; the sequence then carries the table's spelling.
    SimulatorRuntime::SetSelectedFormationId(" wide ");
    StageFormationDatabase::SequencePtr sequence;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(1, sequence));
    EXPECT_EQ(Describe(*sequence), "1:Wide0,Wide1");
    // The cell in the file holds 7, which is limited to the highest variant, 3.
    EXPECT_EQ(sequence->Variant(1), 3);
    // Content in formation mode takes the same path; without a formation mode it falls back to the stage.
    ASSERT_TRUE(StageFormationDatabase::TryBuildContent(ContentType::Challenge, 1, sequence));
    EXPECT_EQ(Describe(*sequence), "1:Wide0,Wide1");
    SimulatorRuntime::SetSelectedFormationId("Nope");
    // An unknown id fails the build and does not fall back to stage 1, although that stage is
    // authored.
    EXPECT_FALSE(StageFormationDatabase::TryBuild(1, sequence));
    SimulatorRuntime::SetFormationMode(false);
    // No challenge table was written, so this result can only come from the row of stage 1. The
    // simulator is still active, which is what permits the fallback.
    ASSERT_TRUE(StageFormationDatabase::TryBuildContent(ContentType::Challenge, 1, sequence));
    EXPECT_EQ(Describe(*sequence), "1:A0,A1");
}

TEST_F(StageFormationSimulatorTest, ABatchTilesItsFormationsInCellsOfTheLargestOne) {
    SimulatorRuntime::SetFormationMode(true);
    SimulatorRuntime::SetFormationBatch({"Wide", "Tall", " Wide", "Tall", "Wide"});
    StageFormationDatabase::SequencePtr sequence;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(1, sequence));
    ASSERT_EQ(sequence->Waves().size(), 1u);
    const std::vector<StageFormationEntry>& entries = sequence->Waves()[0].Entries();
    const StageFormationDefinition& combined = *entries[0].Formation();
    // The combined name keeps the ids as they were passed, including the space before the second
    // Wide, while each unit carries the trimmed id.
    EXPECT_EQ(combined.FormationId, "SimulatorBatch(Wide+Tall+ Wide+Tall+Wide)");
    // A tile is as wide as the widest formation, 5, and as high as the tallest, 4, so no two
    // formations overlap.
    EXPECT_EQ(combined.GridColumns, 15);  // 3 tiles of 5 columns across
    EXPECT_EQ(combined.GridRows, 8);      // 2 tiles of 4 rows down
    // Tile k sits at (k mod 3, k div 3); units keep their own formation id and variant.
    struct Expected {
        std::string formationId;
        int gridX, gridY, variant;
    };
    // The second Tall is tile 3, at (0, 1): its unit at column 1, row 3 moves to 0 × 5 + 1 = 1 and
    // 1 × 4 + 3 = 7.
    const Expected expected[] = {{"Wide", 0, 2, 1},  {"Wide", 4, 0, 3}, {"Tall", 6, 3, 2}, {"Wide", 10, 2, 1},
                                 {"Wide", 14, 0, 3}, {"Tall", 1, 7, 2}, {"Wide", 5, 6, 1}, {"Wide", 9, 4, 3}};
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const StageFormationUnit& unit = *entries[i].Unit();
        EXPECT_EQ(unit.FormationId, expected[i].formationId);
        EXPECT_EQ(unit.GridX, expected[i].gridX);
        EXPECT_EQ(unit.GridY, expected[i].gridY);
        EXPECT_EQ(unit.EnemyVariant, expected[i].variant);
        // Order and target index run on across the tiles, from 1 and from 0, and do not restart
        // with each formation.
        EXPECT_EQ(unit.Order, static_cast<int>(i) + 1);
        EXPECT_EQ(entries[i].TargetIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(sequence->Variant(1), 3);

    // One empty id fails the whole batch, even though Wide could be built.
    SimulatorRuntime::SetFormationBatch({"Wide", ""});
    EXPECT_FALSE(StageFormationDatabase::TryBuild(1, sequence));
}

}  // namespace
}  // namespace quorbit
