/*
 * Checks the lookups of MilkyWayDesign, which treat the MilkyWay table as a tree of targets
 * numbered stage by stage from 0. From a target's index they find its stage, first child, stone
 * kind, reward, HP and size. The tests write their tables as one string a stage, mostly variations
 * of a tree that splits in three, and each UseStages replaces the table before. The stages have to
 * fit together, and a chain that does not is refused with a message naming the stage.
 */
#include "modes/design/MilkyWayDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/rows/MilkyWayRow.h"
#include "game/modes/ModesDataTest.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

constexpr const char* kHeader = "Stage,TargetCount,SplitCount,Hp,Stone1Count,Stone2Count,Stone1Reward,Stone2Reward\n";

// Stage rows "targets,split,hp,stone1,stone2,reward1,reward2" for the stages 0 up.
std::string Rows(const std::vector<std::string>& stages) {
    std::string csv = kHeader;
    // The stage number is the position in the list, so a test changes a stage by replacing its
    // entry and drops the last stages by shortening the list.
    for (std::size_t stage = 0; stage < stages.size(); ++stage)
        csv += std::to_string(stage) + "," + stages[stage] + "\n";
    return csv;
}

// Every target splits in three: 1, 3, 9, ... 729 targets, 1093 in all; stage 2 has a kind-2 stone in three.
const std::vector<std::string> kTernaryTree = {
    "1,3,40,1,0,2,4",      "3,3,30,3,0,1,2",        "9,3,20,6,3,0.5,1",      "27,3,10,27,0,0.4,0.8",
    "81,3,5,81,0,0.3,0.6", "243,3,3,243,0,0.2,0.4", "729,0,1,729,0,0.1,0.2",
};

class MilkyWayDesignTest : public ModesDataTest {
protected:
    void UseStages(const std::vector<std::string>& stages) const { UseTable<MilkyWayRow>("MilkyWay", Rows(stages)); }

    // Asking for the total is enough to bring the error out, since the count depends on the whole
    // chain.
    static void ExpectFailure(const std::string& message) {
        ExpectGameDataError([] { MilkyWayDesign::TotalTargetCount(); }, message);
    }
};

// The shipped tree splits in two: 1 + 2 + 4 + ... + 64 = 127, and the stages before the last hold
// 63. Target 62 is the last of stage 5, which starts at 31, so its children start at 63 + (62 -
// 31) * 2 = 125. Target 63 is in the last stage and has none, hence -1.
TEST_F(MilkyWayDesignTest, TheShippedTreeHas127StonesOfSevenStages) {
    UseShippedTable<MilkyWayRow>("MilkyWay");
    EXPECT_EQ(MilkyWayDesign::TotalTargetCount(), 127);
    EXPECT_EQ(MilkyWayDesign::StageStartIndex(6), 63);
    EXPECT_EQ(MilkyWayDesign::StageOfTarget(126), 6);
    EXPECT_EQ(MilkyWayDesign::ChildStartIndex(0), 1);
    EXPECT_EQ(MilkyWayDesign::ChildStartIndex(62), 125);
    EXPECT_EQ(MilkyWayDesign::ChildStartIndex(63), -1);
}

TEST_F(MilkyWayDesignTest, TargetsAreNumberedAcrossTheStagesWithTheirChildren) {
    UseStages(kTernaryTree);
    EXPECT_EQ(MilkyWayDesign::TotalTargetCount(), 1093);
    struct Case {
        int target;
        int stage;
        int firstChild;
    };
    // Most cases sit on the first or last target of a stage, where an index off by one shows.
    // Stage 2 covers 4 to 12 and stage 3 starts at 13, so the first child of 12 is 13 + (12 - 4) *
    // 3 = 37.
    const Case cases[] = {
        {0, 0, 1},   {1, 1, 4},     {3, 1, 10},     {4, 2, 13},   {12, 2, 37},
        {13, 3, 40}, {121, 5, 364}, {363, 5, 1090}, {364, 6, -1}, {1092, 6, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MilkyWayDesign::StageOfTarget(c.target), c.stage) << c.target;
        EXPECT_EQ(MilkyWayDesign::ChildStartIndex(c.target), c.firstChild) << c.target;
    }
    EXPECT_EQ(MilkyWayDesign::StageStartIndex(-1), 0);
    EXPECT_EQ(MilkyWayDesign::StageStartIndex(3), 13);
    // Past the last stage: every target.
    EXPECT_EQ(MilkyWayDesign::StageStartIndex(9), 1093);
    // An index outside the tree is the caller's error and not the table's, so it throws
    // std::out_of_range instead of a GameDataError.
    for (int outside : {-1, 1093}) {
        try {
            MilkyWayDesign::StageOfTarget(outside);
            ADD_FAILURE() << outside;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("MilkyWay target index exceeds configured stages."),
                      std::string::npos);
        }
    }
}

TEST_F(MilkyWayDesignTest, KindTwoStonesAreSpreadEvenlyWithTheirOwnReward) {
    // Stage 1: ten targets, three of kind 2.
    UseStages({"1,10,9,1,0,1,1", "10,0,4,7,3,0.25,1.5"});
    std::vector<int> kindTwo;
    // Stage 1 starts at target 1, after the root, hence the offset. Kind 2 falls where the whole
    // part of position * 3 / 10 rises with the next position: from 0.9 to 1.2 at position 3, then
    // at 6 and 9.
    for (int position = 0; position < 10; ++position)
        if (MilkyWayDesign::Variant(1 + position) == 2) kindTwo.push_back(position);
    EXPECT_EQ(kindTwo, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(MilkyWayDesign::Variant(0), 1);
    // Target 4 is position 3, a kind-2 stone with the second reward; target 5 is kind 1 with the
    // first.
    EXPECT_EQ(MilkyWayDesign::Reward(4).ToString(), "1.5");
    EXPECT_EQ(MilkyWayDesign::Reward(5).ToString(), "0.25");
    EXPECT_TRUE(MilkyWayDesign::Hp(5).Equals(BigNumber::FromLong(4)));
}

TEST_F(MilkyWayDesignTest, StonesShrinkFromTwoPointEightTimesTheDiagonalSize) {
    UseStages(kTernaryTree);
    const float base = StageFieldTuning::DiagonalTargetSize();
    EXPECT_FLOAT_EQ(MilkyWayDesign::Size(0).x, 2.8f * base);
    EXPECT_FLOAT_EQ(MilkyWayDesign::Size(0).y, 2.8f * base);
    // The size is 2.8 - 2.08 * (1 - 0.72^stage) diagonal sizes: 2.8 for the root, about 2.22 at
    // stage 1 and about 1.01 at stage 6.
    EXPECT_FLOAT_EQ(MilkyWayDesign::Size(1).x, (2.8f - 2.08f * 0.28f) * base);
    EXPECT_NEAR(MilkyWayDesign::Size(1092).x, (2.8f - 2.08f * (1 - std::pow(0.72f, 6.f))) * base, 1e-5f);
}

TEST_F(MilkyWayDesignTest, AnInconsistentChainRefusesWithItsMessage) {
    struct Case {
        int stage;
        std::string row;
        std::string message;
    };
    // Each case spoils one row of a valid tree. Stage 2 with 6 + 2 stones does not add up to its 9
    // targets; stage 1 with a split of 2 leads to 3 * 2 = 6 targets where the next row has 9.
    const Case cases[] = {
        {0, "0,3,40,0,0,2,4", "MilkyWay stage 0 has invalid TargetCount."},
        {2, "9,3,20,6,2,0.5,1", "MilkyWay stage 2 variant count mismatch. targets=9, variants=8."},
        {3, "27,3,10,27,0,-0.4,0.8", "MilkyWay stage 3 has a negative reward."},
        {1, "3,0,30,3,0,1,2", "MilkyWay stage 1 has invalid SplitCount."},
        {1, "3,2,30,3,0,1,2", "MilkyWay split mismatch at stage 1. expected=6, next=9."},
        {6, "729,2,1,729,0,0.1,0.2", "MilkyWay final stage 6 must not split."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> stages = kTernaryTree;
        stages[static_cast<std::size_t>(c.stage)] = c.row;
        UseStages(stages);
        ExpectFailure(c.message);
    }
    // Only stages 0 to 4 remain, and stage 4 still splits in three, so the error names the absent
    // stage 5.
    UseStages({kTernaryTree.begin(), kTernaryTree.begin() + 5});
    ExpectFailure("Missing required MilkyWay stage row '5'.");

    std::vector<std::string> noHp = kTernaryTree;
    noHp[2] = "9,3,0,6,3,0.5,1";
    UseStages(noHp);
    // Target 4 is the first of stage 2, after 1 + 3 targets, so its HP comes from the spoiled row.
    ExpectGameDataError([] { MilkyWayDesign::Hp(4); }, "MilkyWay stage 2 has no HP.");
}

}  // namespace
}  // namespace quorbit
