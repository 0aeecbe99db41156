// The milky way's split machinery on a real stage field: the start, the fan, the generations that split,
// the overlap pushing and the reset when the targets are released.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/stage/milkyway/MilkyWayTest.h"
#include "stage/backdrop/IScrollingBackdrop.h"
#include "support/ExpectVector.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// A backdrop that keeps every world motion it is given.
class MotionRecordingBackdrop final : public engine::Component, public IScrollingBackdrop {
public:
    void SetFields(const nlohmann::json&) {}
    void Configure(engine::Camera&, Vector3, int, bool, bool, bool) override {}
    void SetWorldMotion(float degrees, float travelSpeed) override { motions.emplace_back(degrees, travelSpeed); }
    std::optional<engine::Rect> TryGetWorldBounds() const override { return std::nullopt; }

    // Each entry holds the degrees in x and the travel speed in y, in call order: after a clear,
    // front() is the first motion since and back() the latest.
    std::vector<engine::Vector2> motions;
};

// The name has to equal the "type" in the prefab JSON of the last test, which finds the component
// on the object built from that prefab.
ENGINE_REGISTER_COMPONENT(MotionRecordingBackdrop, "MotionRecordingBackdrop");

// Degrees from straight up, counter-clockwise, of the move in x and y.
float HeadingDegrees(Vector3 move) { return std::atan2(-move.x, move.y) * engine::Mathf::kRad2Deg; }

class MilkyWaySplitsTest : public MilkyWayTest {};

TEST_F(MilkyWaySplitsTest, TheStageStartsWithItsFirstTargetInPlayAndTheOthersParked) {
    // One root, 2 children and 2 x 3 grandchildren make the 9 targets; index 0 is the root and the
    // indices run on generation by generation.
    EnterTree({2, 3});
    const TargetFieldCore& targets = field_->Targets();
    ASSERT_EQ(targets.Targets().size(), 9u);
    const TargetModel& root = Target(0);
    ASSERT_EQ(control_->AirWaveTargets().size(), 1u);
    EXPECT_TRUE(InPlay(root));
    const Vector3 viewport = camera_->WorldToViewportPoint(root.AimPosition());
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.72f, 1e-4f);
    EXPECT_FLOAT_EQ(root.Position().z, 0);
    EXPECT_TRUE(targets.IsSelectable(&root));
    EXPECT_TRUE(targets.HasView(&root));

    // Half a second of updates must not move or show the parked targets. Each has its own x, 10003
    // for target 3, so no two share a point.
    Frames(30);
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(Target(i).AimPosition(), {10000.0f + static_cast<float>(i), 10000, 0});
        EXPECT_FALSE(targets.IsSelectable(&Target(i)));
        EXPECT_FALSE(targets.HasView(&Target(i)));
    }
}

TEST_F(MilkyWaySplitsTest, ABrokenTargetFansItsChildrenOutAndTheyStopAfterPointFourSeconds) {
    struct Case {
        int children;
        float fanStep;          // degrees between neighbours
        float distanceInCells;  // how far each flies
    };
    constexpr double dt = 1.0 / 240;  // 48 frames are 0.2 s
    // The fan spans 160 degrees whatever the count, so five children stand 160 / 4 = 40 apart and
    // two the full 160; a single child flies straight up.
    for (const Case c : {Case{1, 0, 1}, Case{2, 160, 1}, Case{5, 40, 1.4619f}}) {
        SCOPED_TRACE(c.children);
        // Every case builds a fresh stage. The framework also runs SetUp before and TearDown after
        // the whole body, so both have to bear being repeated.
        SetUp();
        EnterTree({c.children});
        // The children all start at the root's aim point, where the overlap pushing would shift
        // them and spoil the measured distances and headings. The radii must therefore be zero
        // before the break.
        WithoutHitRadii();
        TargetModel& root = Target(0);
        const Vector3 origin = root.AimPosition();
        Break(root);
        EXPECT_FALSE(InPlay(Target(1)));  // released at the next update

        const float cell = std::max(FormationCellGeometry::CellWidth(), FormationCellGeometry::CellHeight());
        const float distance = MilkyWayContent::MilkyWaySplitCellDistance(c.children);
        EXPECT_NEAR(distance / cell, c.distanceInCells, 1e-3f);
        Frames(48, dt);
        EXPECT_FALSE(InPlay(root));
        // Full speed for 0.2 s: two thirds of the way.
        for (int i = 1; i <= c.children; ++i)
            EXPECT_NEAR((Target(i).AimPosition() - origin).Magnitude(), distance * 2 / 3, 1e-3f);

        // 97 frames in all, one more than the 96 that make 0.4 s. The last third of the way takes
        // as long as the first two, so the flight averages half speed there.
        Frames(49, dt);
        std::vector<Vector3> stopped;
        for (int i = 1; i <= c.children; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(InPlay(Target(i)));
            const Vector3 move = Target(i).AimPosition() - origin;
            EXPECT_NEAR(move.Magnitude(), distance, distance * 0.01f);
            stopped.push_back(Target(i).AimPosition());
        }
        // The first flies up and to the left, the last up and to the right, each turned by one jitter.
        const float first = HeadingDegrees(Target(1).AimPosition() - origin);
        // Siblings share the jitter, so a single heading is known only to 8 degrees, while the
        // step between neighbours below holds to 0.05.
        EXPECT_NEAR(first, c.children == 1 ? 0 : 80, 8.0f);
        // Headings fall from left to right, 80, 40, 0, -40, -80 for five before the jitter, so the
        // earlier child minus the later one gives a positive step.
        for (int i = 2; i <= c.children; ++i) {
            EXPECT_NEAR(
                HeadingDegrees(Target(i - 1).AimPosition() - origin) - HeadingDegrees(Target(i).AimPosition() - origin),
                c.fanStep, 0.05f);
        }

        // Exact equality is meant: a stopped target may not creep at all in another quarter of a
        // second.
        Frames(60, dt);
        for (int i = 1; i <= c.children; ++i)
            EXPECT_EQ(Target(i).AimPosition(), stopped[static_cast<std::size_t>(i - 1)]);
        TearDown();
    }
}

TEST_F(MilkyWaySplitsTest, TargetsOfGenerationsUpToFiveSplitAndChildrenBeyondTheListAreSkipped) {
    struct Case {
        const char* name;
        std::vector<int> splits;
        int targetCount;  // 0: the whole tree
        int broken;
        std::vector<int> released;
    };
    // Six splits into one child make a chain of seven targets in which the index equals the
    // generation. In the last case the tree needs four targets but the list holds three, so the
    // child with index 3 is left out.
    const Case cases[] = {
        {"Generation5ReleasesGeneration6", {1, 1, 1, 1, 1, 1}, 0, 5, {6}},
        {"Generation6DoesNotSplit", {1, 1, 1, 1, 1, 1}, 0, 6, {}},
        {"ThreeChildrenWithRoomForTwo", {3}, 3, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterTree(c.splits, c.targetCount);
        // The target is broken where it is, even while still parked: only the root is in play
        // here, yet breaking target 5 has to release target 6.
        Break(Target(c.broken));
        Frame();
        std::vector<int> released;
        // Starts at 1 because the root is in play from the start and stays so unless it is the one
        // broken.
        for (int i = 1; i < static_cast<int>(field_->Targets().Targets().size()); ++i) {
            if (InPlay(Target(i))) released.push_back(i);
        }
        EXPECT_EQ(released, c.released);
        TearDown();
    }
}

TEST_F(MilkyWaySplitsTest, OverlappingTargetsArePushedApartHalfEach) {
    struct Case {
        const char* name;
        Vector3 offset;  // of the second from the first
        Vector3 first, second;
    };
    // Radii of 1 overlap within 1.64; two at one point part along up turned by 1 x 47 + 2 x 19 degrees.
    const Case cases[] = {
        {"AtOnePoint", {0, 0, 0}, {0.81688f, -0.07147f, 0}, {-0.81688f, 0.07147f, 0}},
        {"Apart", {1, 0, 0}, {-0.32f, 0, 0}, {1.32f, 0, 0}},
        {"NotOverlapping", {0, 2, 0}, {0, 0, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterTree({2});
        // Eight units below the root, which is still in play as the third target, so that it
        // pushes neither of the two.
        const Vector3 point = Target(0).AimPosition() + Vector3{0, -8, 0};
        milkyWay_->ActivateMilkyWayTarget(Target(1), point, {});
        milkyWay_->ActivateMilkyWayTarget(Target(2), point + c.offset, {});
        ASSERT_EQ(control_->AirWaveTargets().size(), 3u);
        for (int i = 1; i <= 2; ++i) Target(i).SetHitRadius(1);

        // Called directly instead of through a frame, so no flight adds to the moves. At a
        // distance of 1 the overlap is 2 x 0.82 - 1 = 0.64, and each target gives way by 0.32.
        milkyWay_->ResolveMilkyWayOverlaps();
        ExpectNear(Target(1).AimPosition() - point, c.first);
        ExpectNear(Target(2).AimPosition() - point, c.second);
        TearDown();
    }
}

TEST_F(MilkyWaySplitsTest, OverlapsArePushedApartOnlyForHalfASecondAfterASplitStarts) {
    EnterTree({2, 2});
    Break(Target(0));
    // Past both the 0.4 s flight and the half second of pushing, so target 2 stays on top of
    // target 1 when placed there.
    Frames(36);  // 0.6 s
    const Vector3 point = Target(1).AimPosition();
    Place(Target(2), point);
    Frame();
    ExpectNear(Target(2).AimPosition(), point);

    // Putting another target into play opens the pushing again for the whole field: targets 1 and
    // 2 part within one frame, though neither is the new one. Target 1 is not broken for this, as
    // it has to remain to be measured.
    milkyWay_->ActivateMilkyWayTarget(Target(3), point + Vector3{0, -6, 0}, {1, 0, 0});
    Frame();
    EXPECT_NEAR((Target(2).AimPosition() - Target(1).AimPosition()).Magnitude(),
                (Target(1).HitRadius() + Target(2).HitRadius()) * 0.82f, 1e-4f);
}

TEST_F(MilkyWaySplitsTest, BreakingEveryGenerationClearsTheStage) {
    EnterTree({2, 2});
    std::vector<int> order;  // the targets in the order they came into play
    // Three generations need only a few frames; the limit of 60 ends the loop if the stage never
    // finishes, and the checks below then fail.
    for (int frame = 0; frame < 60 && !field_->Finished(); ++frame) {
        for (const auto& target : control_->AirWaveTargets()) {
            if (std::find(order.begin(), order.end(), target->Index()) == order.end()) order.push_back(target->Index());
        }
        // A copy, so the loop does not depend on the live list while its targets are being broken.
        const auto inPlay = control_->AirWaveTargets();
        for (const auto& target : inPlay) Break(*target);
        Frame();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(field_->FinishState(), "Cleared");
}

TEST_F(MilkyWaySplitsTest, TheBackdropStandsStillInPlayAndScrollsByItselfOnceTheTargetsAreReleased) {
    // Both assets have to be set before the stage is entered, since the backdrop is built from
    // them then.
    assets_.Set("Config/StageLayout", R"({"_scrollingBackgrounds": [{}]})");
    assets_.Set("Prefabs/InGame/PF_ScrollingBackground", R"({"components": [{"type": "MotionRecordingBackdrop"}]})",
                ".json");
    EnterTree({2});
    engine::GameObject* object = field_->Group("@Background").FindChild("ScrollingBackground");
    ASSERT_NE(object, nullptr);
    MotionRecordingBackdrop& backdrop = *object->GetComponent<MotionRecordingBackdrop>();
    ASSERT_FALSE(backdrop.motions.empty());
    EXPECT_EQ(backdrop.motions.back(), engine::Vector2(0, 0));
    Break(Target(0));
    Frame();
    EXPECT_EQ(backdrop.motions.back(), engine::Vector2(0, 0));

    // Leaves only the motions of the restart: the first scrolls at -1 while the targets are
    // released, the last stands still once the new stage is in play. The reference is used across
    // the restart, so the stage must keep its backdrop object.
    backdrop.motions.clear();
    field_->RestartStage(StageOf(StageFieldLayout::Scattered, 3));
    while (field_->IsPreparing()) Frame();
    ASSERT_FALSE(backdrop.motions.empty());
    EXPECT_EQ(backdrop.motions.front(), engine::Vector2(0, -1));
    EXPECT_EQ(backdrop.motions.back(), engine::Vector2(0, 0));
    // The new stage starts over.
    EXPECT_TRUE(InPlay(Target(0)));
    // The break above had brought target 1 into play; the restart has to park it again.
    ExpectNear(Target(1).AimPosition(), {10001, 10000, 0});
}

}  // namespace
}  // namespace quorbit
