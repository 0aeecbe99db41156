/*
 * Checks how units of a formation fly in: which entrance group a row gets, how stored values are
 * limited when read, and the motion built from them. The first half parses profiles straight from
 * JSON strings. The second half writes the profile into a temporary assets folder, since
 * FormationEntrancePresentation loads it by itself, and then builds a motion from a camera, a
 * formation entry, a final position and a wave index. Because loaded profiles and failed lookups
 * are remembered, a test that changes the profile midway has to clear caches first.
 */
#include "world/formations/FormationEntrancePresentation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SquareCamera.h"
#include "core/resources/ResourceManager.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"
#include "world/formations/FormationEntranceProfile.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

FormationEntranceProfile Profile(const std::string& json) {
    return FormationEntranceProfile::FromJson(nlohmann::json::parse(json));
}

// One row lookup: the groups as a JSON array, the row asked for and the number of rows in the
// formation. Each group in a case needs a different duration, as that is the only thing compared.
struct GroupCase {
    const char* name;
    const char* groups;
    int row;
    int rowCount;
    float duration;  // tells the groups apart
};

class FormationEntranceGroupForRowTest : public testing::TestWithParam<GroupCase> {};

// A row's height is its index over the last index, so row 1 of 3 is at 0.5. Both bounds of a group
// are inclusive, and the groups are tried in their stored order.
TEST_P(FormationEntranceGroupForRowTest, TheFirstGroupHoldingTheRowsHeightWinsElseTheLast) {
    const GroupCase c = GetParam();
    const FormationEntranceProfile profile = Profile(std::string(R"({"_groups": )") + c.groups + "}");
    EXPECT_FLOAT_EQ(profile.GroupForRow(c.row, c.rowCount).Duration(), c.duration);
}

// With a shared bound at 0.5 the earlier group wins, and bounds stored as 0.6 and 0.3 still hold
// 0.5. A formation of one row has no last index to divide by and counts as height 0. Row 7 of 3
// would be 3.5 but is clamped to 1, so it matches the second group; unclamped it would match none
// and fall to the last, with duration 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormationEntranceGroupForRowTest,
    testing::Values(GroupCase{"MiddleRowOnTheSharedBound",
                              R"([{"_minNormalizedRow": 0, "_maxNormalizedRow": 0.5, "_duration": 1},
                      {"_minNormalizedRow": 0.5, "_maxNormalizedRow": 1, "_duration": 2}])",
                              1, 3, 1},
                    GroupCase{"ReversedBoundsMatchTheSame",
                              R"([{"_minNormalizedRow": 0.6, "_maxNormalizedRow": 0.3, "_duration": 1},
                      {"_minNormalizedRow": 0, "_maxNormalizedRow": 1, "_duration": 2}])",
                              1, 3, 1},
                    GroupCase{"ARowInAGapTakesTheLast",
                              R"([{"_minNormalizedRow": 0, "_maxNormalizedRow": 0.3, "_duration": 1},
                      {"_minNormalizedRow": 0.7, "_maxNormalizedRow": 1, "_duration": 2}])",
                              1, 3, 2},
                    GroupCase{"OneRowIsTheNearest",
                              R"([{"_minNormalizedRow": 0.5, "_maxNormalizedRow": 1, "_duration": 2},
                      {"_minNormalizedRow": 0, "_maxNormalizedRow": 0, "_duration": 1}])",
                              3, 1, 1},
                    GroupCase{"RowsBeyondTheGridClampToTheFarthest",
                              R"([{"_minNormalizedRow": 0, "_maxNormalizedRow": 0.9, "_duration": 1},
                      {"_minNormalizedRow": 1, "_maxNormalizedRow": 1, "_duration": 2},
                      {"_minNormalizedRow": 0, "_maxNormalizedRow": 1, "_duration": 3}])",
                              7, 3, 2}),
    [](const auto& info) { return info.param.name; });

// An empty profile counts as enabled, and its lookup yields a usable group, so callers need no
// special case for missing groups.
TEST(FormationEntranceProfile, WithoutGroupsEveryRowTakesTheDefaultEntrance) {
    const FormationEntranceGroup group = Profile("{}").GroupForRow(2, 4);
    EXPECT_TRUE(Profile("{}").Enabled());
    EXPECT_EQ(group.StartViewportOffset(), engine::Vector2(0, 0.18f));
    EXPECT_EQ(group.CurveViewportOffset(), engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(group.Duration(), 0.42f);
    EXPECT_FLOAT_EQ(group.GroupDelay(), 0);
    EXPECT_FLOAT_EQ(group.UnitStagger(), 0.02f);
    EXPECT_FLOAT_EQ(group.ArrivalFloat(), 0.08f);
    EXPECT_FLOAT_EQ(group.StartScale(), 0.82f);
    EXPECT_FLOAT_EQ(group.SettledScale(), 1.18f);
    EXPECT_FLOAT_EQ(group.StartAlpha(), 0.55f);
    EXPECT_FALSE(group.MirrorByColumn());
}

// One stored field and the getter that reads it. The member pointer lets a single test body cover
// getters of different fields, provided they return float.
struct ClampCase {
    const char* field;
    float stored;
    float (FormationEntranceGroup::*read)() const;
    float expected;
};

class FormationEntranceGroupClampTest : public testing::TestWithParam<ClampCase> {};

TEST_P(FormationEntranceGroupClampTest, StoredValuesAreReadThroughTheirClamps) {
    const ClampCase c = GetParam();
    nlohmann::json json;
    json[c.field] = c.stored;
    // The outer parentheses are required, because a call binds tighter than the .* operator. The
    // temporary group lives until the whole expression has been evaluated.
    EXPECT_FLOAT_EQ((FormationEntranceGroup::FromJson(json).*c.read)(), c.expected);
}

// A settled scale of 0 counts as unset and gives the default 1.18, while 0.9 is raised to 1 and 2
// is cut to 1.35. The start scale has no such rule: its 0 becomes the minimum 0.1. A duration
// never reaches zero either.
INSTANTIATE_TEST_SUITE_P(Fields, FormationEntranceGroupClampTest,
                         testing::Values(ClampCase{"_settledScale", 0, &FormationEntranceGroup::SettledScale, 1.18f},
                                         ClampCase{"_settledScale", 0.9f, &FormationEntranceGroup::SettledScale, 1},
                                         ClampCase{"_settledScale", 2, &FormationEntranceGroup::SettledScale, 1.35f},
                                         ClampCase{"_startScale", 0, &FormationEntranceGroup::StartScale, 0.1f},
                                         ClampCase{"_duration", 0, &FormationEntranceGroup::Duration, 0.01f},
                                         ClampCase{"_startAlpha", 1.5f, &FormationEntranceGroup::StartAlpha, 1},
                                         ClampCase{"_unitStagger", -1, &FormationEntranceGroup::UnitStagger, 0},
                                         ClampCase{"_groupDelay", -1, &FormationEntranceGroup::GroupDelay, 0},
                                         ClampCase{"_arrivalFloat", -1, &FormationEntranceGroup::ArrivalFloat, 0}));

// Under the square camera a viewport unit is ten world units.
class FormationEntrancePresentationTest : public testing_support::EngineTest {
protected:
    // An override replaces the base SetUp, so it must be called here.
    void SetUp() override {
        EngineTest::SetUp();
        assets.Use();
        camera = &testing_support::SquareCamera();
    }

    // Writing the file does not refresh a profile that was already loaded, nor a miss that was
    // already remembered.
    void WriteProfile(const std::string& json) const { assets.Set("Config/FormationEntranceProfile", json, ".json"); }
    void WriteGroup(const std::string& group) const { WriteProfile(R"({"_groups": [)" + group + "]}"); }

    // The entry of a unit at the cell of a formation of the size.
    static StageFormationEntry Entry(int column, int row, int columns = 5, int rows = 3) {
        auto formation = std::make_shared<const StageFormationDefinition>(
            StageFormationDefinition{.GridColumns = columns, .GridRows = rows});
        return {0, false, formation, StageFormationUnit{.GridX = column, .GridY = row}};
    }

    // The checks here use EXPECT because ASSERT macros can only be used in functions returning
    // void. On failure the test goes on with whatever TryBuild left in the motion.
    TargetIntroMotion Build(const StageFormationEntry& entry, Vector3 final = {1, 2, 0}, int index = 0) const {
        TargetIntroMotion motion;
        EXPECT_TRUE(FormationEntrancePresentation::TryBuild(camera, &entry, final, index, motion));
        return motion;
    }

    testing_support::AssetFolder assets;
    engine::Camera* camera = nullptr;
};

TEST_F(FormationEntrancePresentationTest, TheDefaultEntranceComesStraightDownFromAFifthOfTheScreenAbove) {
    WriteProfile("{}");
    const StageFormationEntry entry = Entry(1, 1);

    const TargetIntroMotion motion = Build(entry, {1, 2, 0}, 3);

    // The default offset of 0.18 viewport is 1.8 world units, so the unit starts at y 2 + 1.8 =
    // 3.8. With no curve offset the control point lies halfway, at 2.9.
    ExpectNear(motion.From, {1, 3.8f, 0});
    ExpectNear(motion.Control, {1, 2.9f, 0});
    EXPECT_FLOAT_EQ(motion.Duration, 0.42f);
    // Wave index 3 times the default stagger of 0.02, on top of a group delay of 0.
    EXPECT_FLOAT_EQ(motion.Delay, 0.06f);
    EXPECT_FLOAT_EQ(motion.ArrivalFloat, 0.08f);
    EXPECT_FLOAT_EQ(motion.StartScale, 0.82f);
    EXPECT_FLOAT_EQ(motion.SettledScale, 1.18f);
    EXPECT_FLOAT_EQ(motion.StartAlpha, 0.55f);
    EXPECT_FLOAT_EQ(FormationEntrancePresentation::SettledScaleFor(entry), 1.18f);
}

struct MirrorCase {
    int column;
    int columns;
    float startX;  // viewport offset the entrance used
};

class FormationEntranceMirrorTest : public FormationEntrancePresentationTest,
                                    public testing::WithParamInterface<MirrorCase> {};

// The start offset is 0.2 and the curve's 0.05, so the control offset is 0.1 + 0.05 = 0.15, three
// quarters of the start. The final position is the origin, which makes the results pure offsets.
TEST_P(FormationEntranceMirrorTest, ColumnsRightOfTheCentreMirrorTheHorizontalOffsets) {
    WriteGroup(R"({"_startViewportOffset": [0.2, 0.1], "_curveViewportOffset": [0.05, 0], "_mirrorByColumn": true})");

    const TargetIntroMotion motion = Build(Entry(GetParam().column, 0, GetParam().columns), {0, 0, 0});

    EXPECT_NEAR(motion.From.x, GetParam().startX * 10, 1e-4f);
    // The control point sits half the start offset plus the curve's, on the same side.
    EXPECT_NEAR(motion.Control.x, GetParam().startX * 10 * 0.75f, 1e-4f);
}

// Mirroring begins strictly right of the middle. In five columns the middle is column 2, which
// keeps its side; in four it falls at 1.5, so column 1 keeps its side and column 2 is mirrored.
INSTANTIATE_TEST_SUITE_P(Columns, FormationEntranceMirrorTest,
                         testing::Values(MirrorCase{0, 5, 0.2f}, MirrorCase{1, 5, 0.2f}, MirrorCase{2, 5, 0.2f},
                                         MirrorCase{3, 5, -0.2f}, MirrorCase{4, 5, -0.2f}, MirrorCase{1, 4, 0.2f},
                                         MirrorCase{2, 4, -0.2f}));

// The stored height of -0.05 would bring the unit in from below, which lets the test see the
// centre column's minimum height of 0.12 take over.
TEST_F(FormationEntrancePresentationTest, TheCentreColumnCanComeStraightDownFromAtLeastAnEighthAbove) {
    WriteGroup(R"({"_startViewportOffset": [0.3, -0.05], "_curveViewportOffset": [0.1, 0.1],
                   "_mirrorByColumn": true, "_centerUsesDefaultEntrance": true})");

    const TargetIntroMotion centre = Build(Entry(2, 0), {0, 0, 0});
    // The horizontal and curve offsets are both dropped: x stays 0 and the control point is
    // exactly half of 1.2.
    ExpectNear(centre.From, {0, 1.2f, 0});
    ExpectNear(centre.Control, {0, 0.6f, 0});

    const TargetIntroMotion beside = Build(Entry(2, 0, 4), {0, 0, 0});  // four columns have no centre
    // Column 2 of 4 is an ordinary mirrored column, so 0.3 becomes -3 world units and the negative
    // height is kept.
    ExpectNear(beside.From, {-3, -0.5f, 0});
}

TEST_F(FormationEntrancePresentationTest, TheWaveIndexStaggersTheGroupDelay) {
    WriteGroup(R"({"_groupDelay": 0.1, "_unitStagger": 0.02})");
    const StageFormationEntry entry = Entry(0, 0);
    // The delay is 0.1 + 10 * 0.02 = 0.3. A negative index counts as 0 and leaves only the group
    // delay.
    EXPECT_NEAR(Build(entry, {}, 10).Delay, 0.3f, 1e-6f);
    EXPECT_NEAR(Build(entry, {}, -4).Delay, 0.1f, 1e-6f);
}

TEST_F(FormationEntrancePresentationTest, NoEntranceWithoutCameraUnitOrEnabledProfile) {
    const StageFormationEntry entry = Entry(0, 0);
    // An entry with neither a formation nor a unit, so there is no cell from which to choose an
    // entrance.
    const StageFormationEntry loose(0, false, nullptr, std::nullopt);
    // Returns true when no motion was built. The motion starts out filled with nines to prove that
    // a failed build resets it instead of leaving old values behind.
    const auto fails = [&](const engine::Camera* with, const StageFormationEntry* of) {
        TargetIntroMotion motion{.From = {9, 9, 9}, .Duration = 9};
        const bool built = FormationEntrancePresentation::TryBuild(with, of, {1, 2, 0}, 0, motion);
        ExpectNear(motion.From, {0, 0, 0});
        EXPECT_FLOAT_EQ(motion.Duration, 0);
        return !built;
    };

    EXPECT_TRUE(fails(camera, &entry));  // no profile yet
    // A scale of 1 leaves the unit's size alone, and is the answer whenever no entrance applies.
    EXPECT_FLOAT_EQ(FormationEntrancePresentation::SettledScaleFor(entry), 1);

    WriteGroup(R"({"_settledScale": 1.3})");  // a missing profile is looked up again
    ResourceManager::ResetSharedCache();      // which remembers misses until cleared
    EXPECT_FLOAT_EQ(FormationEntrancePresentation::SettledScaleFor(entry), 1.3f);
    EXPECT_TRUE(fails(nullptr, &entry));
    EXPECT_TRUE(fails(camera, nullptr));
    EXPECT_TRUE(fails(camera, &loose));
    EXPECT_FLOAT_EQ(FormationEntrancePresentation::SettledScaleFor(loose), 1);

    // The profile found above is held by now, so both caches are emptied before the new file is
    // read.
    FormationEntrancePresentation::ResetCache();
    ResourceManager::ResetSharedCache();
    // The group still carries 1.3, so a settled scale of 1 shows that the disabled flag overrides
    // the groups.
    WriteProfile(R"({"_enabled": false, "_groups": [{"_settledScale": 1.3}]})");
    EXPECT_TRUE(fails(camera, &entry));
    EXPECT_FLOAT_EQ(FormationEntrancePresentation::SettledScaleFor(entry), 1);
}

}  // namespace
}  // namespace quorbit
