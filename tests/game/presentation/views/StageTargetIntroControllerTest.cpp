/*
 * Checks when a queued target entrance starts, when its entry is dropped unplayed and which view
 * the completion callback receives. A test queues a bound view that already waits at its start
 * point, calls TryStart, then ticks the view by hand, because the flight advances in the view's
 * own Tick. HasEntries tells whether an entry still waits, and the fixture's completed list tells
 * whether a flight landed.
 */
#include "presentation/StageTargetIntroController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "SquareCamera.h"
#include "TargetViewFixture.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneGraph.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// The camera shows x and y from -5 to 5, so viewport x 1.05 is world x 5.5 and 1.09 is 5.9.
class StageTargetIntroControllerTest : public testing_support::TargetViewFixture {
protected:
    void SetUp() override {
        TargetViewFixture::SetUp();
        camera = &testing_support::SquareCamera();
    }

    // Without a camera the controller gets an empty callback, not one that returns null. The other
    // callbacks capture the fixture, so they read its current camera and player whenever they are
    // called.
    StageTargetIntroController Controller(float triggerDistance = 0, bool withCamera = true) {
        return StageTargetIntroController(
            withCamera ? StageTargetIntroController::CameraSource([this] { return camera; }) : nullptr,
            [this] { return player; }, triggerDistance, [this](TargetView& view) { completed.push_back(&view); });
    }

    // A view of a target at the position, waiting at its entrance start 3 units above and queued.
    TargetView& Queue(StageTargetIntroController& intros, TargetModel& target, float duration = 0.2f, float delay = 0) {
        TargetView& view = Bound(target);
        const Vector3 from = target.Position() + Vector3{0, 3, 0};
        view.SetIntroWaitingPosition(from);
        intros.Add(&target, &view, from, duration, delay);
        return view;
    }

    engine::Camera* camera = nullptr;
    Vector3 player{0, -20, 0};
    std::vector<TargetView*> completed;
};

struct StartCase {
    const char* name;
    Vector3 target;
    float triggerDistance;
    bool withCamera;
    bool starts;
};

class StageTargetIntroStartTest : public StageTargetIntroControllerTest,
                                  public testing::WithParamInterface<StartCase> {};

TEST_P(StageTargetIntroStartTest, AnEntranceStartsNearTheScreenOrNearThePlayer) {
    const StartCase c = GetParam();
    StageTargetIntroController intros = Controller(c.triggerDistance, c.withCamera);
    auto target = Target(c.target);
    Queue(intros, *target);

    intros.TryStart();

    // One live target is queued, so an empty queue means its entrance was started.
    EXPECT_EQ(intros.HasEntries(), !c.starts);
}

// At (5.9, -17) the target is sqrt(5.9^2 + 3^2), about 6.6, from the player and so within 7, while
// its waiting start at y -14 is about 8.4 away. A target at y -8.9 waits at -5.9, viewport -0.09;
// one at -8.5 waits at -5.5, viewport -0.05. The target behind the camera has x and y inside the
// view, so depth alone keeps it waiting.
INSTANTIATE_TEST_SUITE_P(Positions, StageTargetIntroStartTest,
                         testing::Values(StartCase{"JustOffTheRightEdge", {5.5f, 0, 0}, 0, true, true},
                                         StartCase{"BeyondTheMargin", {5.9f, 0, 0}, 0, true, false},
                                         StartCase{"BeyondTheMarginButNearThePlayer", {5.9f, -17, 0}, 7, true, true},
                                         StartCase{"NearThePlayerWithoutACamera", {5.9f, -17, 0}, 7, false, true},
                                         StartCase{"OnScreenWithoutACamera", {0, 0, 0}, 0, false, false},
                                         // The camera sees the aim point: the waiting view's start, 3 above the target.
                                         StartCase{"BelowTheBottomMargin", {0, -8.9f, 0}, 0, true, false},
                                         StartCase{"WaitingJustAboveTheBottom", {0, -8.5f, 0}, 0, true, true},
                                         StartCase{"BehindTheCamera", {0, 0, -20}, 0, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StageTargetIntroControllerTest, AStartedEntranceFliesFromItsStartAndReportsTheView) {
    StageTargetIntroController intros = Controller();
    auto target = Target({1, 1, 0});
    TargetView& view = Queue(intros, *target, 0, -1);  // read as 0.01 s without delay

    intros.TryStart();
    view.Tick(0.005f);
    // The target rests at y 1, so a height above 1.1 shows that a zero duration still flies
    // instead of jumping. Both ticks together make 0.011 s, just past the end.
    EXPECT_GT(view.GetTransform().Position().y, 1.1f);
    view.Tick(0.006f);

    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], &view);
    ExpectNear(view.GetTransform().Position(), {1, 1, 0});
}

TEST_F(StageTargetIntroControllerTest, EntriesOfBrokenTargetsAndGoneViewsAreDroppedUnplayed) {
    StageTargetIntroController intros = Controller();
    auto broken = Target({0, 0, 0});
    auto viewless = Target({1, 0, 0});
    auto waiting = Target({9, 0, 0});
    TargetView& brokenView = Queue(intros, *broken);
    TargetView& goneView = Queue(intros, *viewless);
    Queue(intros, *waiting);
    // This equals the full health of 1000 that Target gives by default, so the target breaks while
    // its entry waits.
    broken->Damage(BigNumber::FromDouble(1000));
    engine::SceneGraph::Destroy(&goneView.GetGameObject());
    Frame();

    intros.TryStart();
    // One second is ample for the queued 0.2 s flight, so a view still at its waiting point was
    // never launched.
    brokenView.Tick(1);

    EXPECT_TRUE(intros.HasEntries());  // the target still off screen waits
    ExpectNear(brokenView.GetTransform().Position(), {0, 3, 0});
    EXPECT_TRUE(completed.empty());
    intros.Clear();
    EXPECT_FALSE(intros.HasEntries());
}

TEST_F(StageTargetIntroControllerTest, AViewBackInThePoolAndRentedForAnotherTargetIsNotFlownForTheOldOne) {
    StageTargetIntroController intros = Controller();
    auto first = Target({0, 0, 0});
    TargetView& view = Queue(intros, *first);
    view.Unbind();
    InGameObjectPool::Release(&view.GetGameObject());
    auto second = Target({2, 1, 0});
    // The test needs the pool to hand out the same view: the old entry then holds a live view and
    // an unbroken target, and only the lost binding between them can rule it out.
    ASSERT_EQ(&Bound(*second), &view);

    intros.TryStart();
    view.Tick(0.1f);

    EXPECT_FALSE(intros.HasEntries());
    EXPECT_FALSE(view.PreserveAfterIntro());
    ExpectNear(view.GetTransform().Position(), {2, 1, 0});
}

TEST_F(StageTargetIntroControllerTest, NothingIsQueuedWithoutATargetOrAView) {
    StageTargetIntroController intros = Controller();
    auto target = Target();
    intros.Add(target.get(), nullptr, {}, 1, 0);
    intros.Add(nullptr, &Bound(*target), {}, 1, 0);
    EXPECT_FALSE(intros.HasEntries());
}

}  // namespace
}  // namespace quorbit
