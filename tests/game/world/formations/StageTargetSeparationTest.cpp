#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/world/formations/StageTargetLayoutTest.h"
#include "world/formations/StageTargetHash.h"

namespace quorbit {
namespace {

using engine::NearlyEqual;
using engine::Vector3;

class StageTargetSeparationTest : public StageTargetLayoutTest {};

TEST_F(StageTargetSeparationTest, ATargetOnItsNeighbourIsAcceptedAtAttemptSix) {
    // With no step, every target's base is the start itself.
    UseLayoutTuning(R"("_stepDistance": 0)");
    struct Case {
        float overlap, minSeparation;
        bool zones;
        float expectedMin;
    };
    const Case cases[] = {
        {0.35f, 0.9f, false, 0.9f},      // the configured minimum
        {0, 0.1f, false, 0.9f},          // a whole target size
        {1, 0.1f, true, 1.45f * 0.85f},  // the stream's column spacing
    };
    for (const Case& c : cases) {
        StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 4);
        config.TargetZoneOverlap = c.overlap;
        config.TargetMinSeparation = c.minSeparation;
        config.UseTargetZones = c.zones;
        layout_.Configure(config);
        EXPECT_NEAR(layout_.EffectiveMinTargetSeparation(), c.expectedMin, 1e-5f);

        const Vector3 first = layout_.TargetPosition(0, false);
        EXPECT_TRUE(NearlyEqual(first, layout_.StartPosition()));
        // Attempts 0 to 5 reach 0.53125 to 0.9375 of the minimum; attempt 6 reaches 1.01875.
        const Vector3 offset = layout_.TargetPosition(1, false) - first;
        EXPECT_NEAR(offset.Magnitude(), 1.01875f * c.expectedMin, 1e-4f) << c.overlap << ", " << c.minSeparation;
        // In the direction that attempt's salt gives (angle 0 along the across axis).
        const float angle =
            std::atan2(Vector3::Dot(offset, layout_.PathDirection()), Vector3::Dot(offset, layout_.PathRight()));
        const float wanted = StageTargetHash::PositiveNoise(1, 907 + 31 * 6, 1) * 2 * engine::Mathf::kPi;
        EXPECT_NEAR(std::remainder(angle - wanted, 2 * engine::Mathf::kPi), 0, 1e-3f);
    }
}

TEST_F(StageTargetSeparationTest, ACrowdedTargetKeepsTheFarthestCandidate) {
    // A floor one unit square leaves target centres only ±0.05 to move in.
    layout_.SetFloorArea(MapFloorArea({}, {0, 1, 0}, {-1, 0, 0}, 0.5f, 0.5f, 0.5f, 0.5f));
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 4);
    config.TargetMinSeparation = 0.9f;
    layout_.Configure(config);
    const Vector3 first = layout_.TargetPosition(0, false);
    const Vector3 second = layout_.TargetPosition(1, false);
    EXPECT_LT(Vector3::Distance(first, second), 0.9f);
    EXPECT_GT(Vector3::Distance(first, second), 0.01f);
    for (const Vector3& p : {first, second}) {
        EXPECT_LE(std::fabs(p.x), 0.05f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.05f + 1e-5f);
    }
}

TEST_F(StageTargetSeparationTest, ClampAcrossForScreenKeepsThePointInTheBox) {
    layout_.Configure(UpwardStage(StageFieldLayout::Column, 4));
    const Vector3 d = layout_.PathDirection(), r = layout_.PathRight();
    EXPECT_FLOAT_EQ(layout_.ClampAcrossForScreen(d, r, 0, 7), 7);  // no box

    layout_.SetScreenSafeArea(3, 2.5f, 4);
    struct Case {
        float alongOffset, across, expected;
    };
    const Case cases[] = {
        {0, 2.8f, 2.5f},     // the half width binds before the half across
        {0, -2.8f, -2.5f},   //
        {0, 1, 1},           //
        {5, 2.8f, 2.8f},     // beyond the half height no offset helps: only the half across binds
        {5, 3.5f, 3},        //
        {-4, -2.8f, -2.5f},  // on the box's edge
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(layout_.ClampAcrossForScreen(d, r, c.alongOffset, c.across), c.expected, 1e-5f)
            << c.alongOffset << ", " << c.across;
    }
    // A diagonal across axis is bounded by both screen axes.
    const Vector3 diagonal = Vector3{1, 1, 0}.Normalized();
    EXPECT_NEAR(layout_.ClampAcrossForScreen(Vector3{0, 1, 0}, diagonal, 3, 2.8f), std::sqrt(2.0f), 1e-5f);
}

TEST_F(StageTargetSeparationTest, ConstraintsHoldTargetsInTheBoxOrOnTheFloor) {
    struct Case {
        const char* name;
        StageFieldLayout layout;
        bool floor;
        float halfAcross;
        int index;
        float across;
    };
    // Step path: the tree's outer columns stand at ±1.6.
    const Case cases[] = {
        {"box without floor", StageFieldLayout::Tree, false, 1, 4, 1},
        {"box without floor", StageFieldLayout::Tree, false, 1, 0, -1},
        {"no box", StageFieldLayout::Tree, false, 0, 4, 1.6f},
    };
    for (const Case& c : cases) {
        layout_.Configure(UpwardStage(c.layout, 10));
        if (c.halfAcross > 0)
            layout_.SetScreenSafeArea(c.halfAcross, 5, 100);
        else
            layout_.ClearScreenSafeArea();
        EXPECT_NEAR(AcrossOf(layout_.TargetPosition(c.index, false)), c.across, 1e-4f) << c.name << " " << c.index;
    }

    // The spiral ignores the box without a floor, and keeps inside a square arena floor.
    layout_.SetScreenSafeArea(2, 2, 2);
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 10));
    EXPECT_GT(layout_.TargetPosition(9, false).Magnitude(), 10);
    layout_.SetFloorArea(MapFloorArea(-3, 3, -3, 3));
    layout_.ClearScreenSafeArea();
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 10));
    const Vector3 p = layout_.TargetPosition(9, false);
    EXPECT_LE(std::fabs(p.x), 2.55f + 1e-5f);
    EXPECT_LE(std::fabs(p.y), 2.55f + 1e-5f);
}

TEST_F(StageTargetSeparationTest, AFloorNarrowerThanATargetPutsTargetsOnItsUpperBoundUnlessBelowTheLower) {
    // Across the path the floor is 0.4 wide, so the bounds are 0.25 and −0.25.
    layout_.SetFloorArea(MapFloorArea({}, {0, 1, 0}, {-1, 0, 0}, 50, 0.2f, 50, 0.2f));
    StageTargetLayoutConfig config = UpwardStage(StageFieldLayout::Column, 4);
    config.GridColumns = 1;
    config.TargetRowOffset = 0.3f;
    layout_.Configure(config);
    const float expected[] = {0.25f, -0.25f, 0.25f, -0.25f};  // line offsets −0.3, 0.3, −0.3, 0.3
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(-layout_.TargetPosition(i, false).x, expected[i], 1e-5f) << i;
}

TEST_F(StageTargetSeparationTest, ResolvedPositionsStayUntilTheNextConfigure) {
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 10));
    const Vector3 third = layout_.TargetPosition(3, false);
    // The skipped indices took copies of it.
    EXPECT_EQ(layout_.TargetPosition(1, false), third);
    EXPECT_EQ(layout_.TargetPosition(0, false), third);

    layout_.SetFloorArea(MapFloorArea(-1, 1, -1, 1));
    EXPECT_EQ(layout_.TargetPosition(3, false), third);
    layout_.ClearFloorArea();
    layout_.Configure(UpwardStage(StageFieldLayout::Circular, 10));
    EXPECT_TRUE(NearlyEqual(layout_.TargetPosition(0, false), {2.4597f, 0, 0}, 1e-3f));
}

}  // namespace
}  // namespace quorbit
