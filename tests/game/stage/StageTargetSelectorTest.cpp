/*
 * Checks which target a shooter at a given origin is told to aim at, over targets placed by hand
 * in a TargetFieldCore. The fixture's Add builds each target and hands it to the core; the tests
 * then ask the selector and compare the raw pointers. An answer is cached for the frame and for
 * nearly the same origin, so a test that wants a new search has to step a frame, move the origin
 * or clear the cache. The progress query along a path is static and reads the core alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "presentation/TargetView.h"
#include "stage/StageTargetSelector.h"
#include "support/EngineTest.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

using engine::Vector3;

class StageTargetSelectorTest : public testing_support::EngineTest {
protected:
    // The raw pointer is taken before the shared pointer moves into the core, so it is good for as
    // long as the core keeps the target. Health is one, so a hit of BigNumber::One breaks it.
    TargetModel* Add(Vector3 position, int index, TargetView* view = nullptr, bool selectable = true) {
        auto target = std::make_shared<TargetModel>(BigNumber::One, position, BigNumber::Zero, "", 0.4f, index);
        TargetModel* model = target.get();
        if (view != nullptr) view->SetModel(model);
        core.Add(std::move(target), view, selectable);
        return model;
    }

    TargetFieldCore core{2.5f};
    StageTargetSelector selector;
};

TEST_F(StageTargetSelectorTest, VerticalDistanceDecidesThenHorizontalThenIndex) {
    struct Case {
        const char* name;
        Vector3 first, second;
        int firstIndex, secondIndex;
        bool secondWins;
    };
    // Distances are compared without their sign: at heights 1 and -1 the targets are level, and 2
    // aside beats 3 aside. The last two rows pin the tolerance from both sides: 1 against
    // 1.0000001 is still a tie, so the nearer aside wins, while 0 against 5e-7 is not, so the
    // first wins although it lies 3 aside against 1.
    const Case cases[] = {
        {"vertical before horizontal", {0, 2, 0}, {5, 1, 0}, 0, 1, true},
        {"horizontal breaks a level tie", {3, 1, 0}, {-2, -1, 0}, 0, 1, true},
        {"lower index breaks an exact tie", {2, 1, 0}, {-2, 1, 0}, 7, 3, true},
        {"higher index loses an exact tie", {2, 1, 0}, {-2, 1, 0}, 3, 7, false},
        {"a near tie counts as a tie", {2, 1, 0}, {-1, 1.0000001f, 0}, 0, 1, true},
        {"a tiny height next to the shooter still decides", {3, 0, 0}, {1, 5e-7f, 0}, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core.Clear();
        // Every case asks from the same origin with no frame between, so without this the cached
        // answer of the case before, whose targets the core has just dropped, could come back.
        selector.ClearCache();
        TargetModel* first = Add(c.first, c.firstIndex);
        TargetModel* second = Add(c.second, c.secondIndex);
        EXPECT_EQ(selector.Current(core, {0, 0, 0}), c.secondWins ? second : first);
    }
}

TEST_F(StageTargetSelectorTest, TheAnswerIsKeptForTheFrameAndNearlyTheSameOrigin) {
    TargetModel* low = Add({0, 1, 0}, 0);
    Frame();
    EXPECT_EQ(selector.Current(core, {0, 0, 0}), low);
    TargetModel* lower = Add({0, 0.5f, 0}, 1);
    EXPECT_EQ(selector.Current(core, {0.005f, 0, 0}), low);  // cached
    // The origin is now 0.025 from the one the answer was cached for, which forces a new search,
    // while the 0.005 before did not. The new answer is cached in turn, so the target added next
    // at height 0.1 stays unseen until the frame changes.
    EXPECT_EQ(selector.Current(core, {0.025f, 0, 0}), lower);
    TargetModel* lowest = Add({0, 0.1f, 0}, 2);
    EXPECT_EQ(selector.Current(core, {0.025f, 0, 0}), lower);
    Frame();
    EXPECT_EQ(selector.Current(core, {0.025f, 0, 0}), lowest);
    Add({0, 0.01f, 0}, 3);
    selector.ClearCache();
    EXPECT_NE(selector.Current(core, {0.025f, 0, 0}), lowest);

    // A cached target broken in the same frame is not given again.
    TargetModel* current = selector.Current(core, {0.025f, 0, 0});
    // This is the target at height 0.01. No cache is cleared after the hit, so the selector itself
    // has to notice that its cached target is broken and fall back to the next lowest, at 0.1.
    current->Damage(BigNumber::One);
    EXPECT_EQ(selector.Current(core, {0.025f, 0, 0}), lowest);
}

TEST_F(StageTargetSelectorTest, ClearForgetsTheAnswerWithinTheFrameAndAManualTargetChangesNothing) {
    TargetModel* near = Add({0, 1, 0}, 0);
    TargetModel* far = Add({0, 3, 0}, 1);
    Frame();
    ASSERT_EQ(selector.Current(core, {0, 0, 0}), near);
    core.SetSelectable(near, false);
    EXPECT_EQ(selector.Current(core, {0, 0, 0}), near) << "cached for the frame";
    selector.Clear();
    EXPECT_EQ(selector.Current(core, {0, 0, 0}), far);

    core.SetSelectable(near, true);
    // Clear follows the manual target, so the last check covers both calls together: the answer is
    // again the target at height 1, not the manual one at 3.
    selector.SetManualTarget(far);
    selector.Clear();
    EXPECT_EQ(selector.Current(core, {0, 0, 0}), near);
}

// The viewed target wins at height 5 over the viewless one at height 1. The one at 0.5 has a view
// too but is not selectable, so it never competes.
TEST_F(StageTargetSelectorTest, BoundViewsComeFirstAndTargetsWithoutOneAfter) {
    TargetView view;
    TargetView lockedView;
    Add({0, 5, 0}, 0, &view);
    TargetModel* close = Add({0, 1, 0}, 1);
    Add({0, 0.5f, 0}, 2, &lockedView, false);
    EXPECT_EQ(selector.Current(core, {0, 0, 0}), view.Model());

    view.Model()->Damage(BigNumber::One);
    selector.ClearCache();
    EXPECT_EQ(selector.Current(core, {0, 0, 0}), close);
}

// Progress is the distance from the origin measured along the direction: from (0, -1) going up,
// the target at (1, 2) gives 3 and its sideways 1 does not count. The locked target at height 4
// gives 5, so being unselectable does not exclude it; the final flag leaves out the target without
// a view. With nobody alive the result is 0.
TEST_F(StageTargetSelectorTest, FirstAliveProgressIsTheSmallestAlongThePath) {
    EXPECT_EQ(StageTargetSelector::FirstAliveProgress(core, {0, 0, 0}, {0, 1, 0}, false), 0);
    TargetView lockedView;
    Add({0, 4, 0}, 0, &lockedView, false);
    TargetModel* nearest = Add({1, 2, 0}, 1);
    EXPECT_FLOAT_EQ(StageTargetSelector::FirstAliveProgress(core, {0, -1, 0}, {0, 1, 0}, false), 3);
    EXPECT_FLOAT_EQ(StageTargetSelector::FirstAliveProgress(core, {0, -1, 0}, {0, 1, 0}, true), 5);
    nearest->Damage(BigNumber::One);
    lockedView.Model()->Damage(BigNumber::One);
    EXPECT_EQ(StageTargetSelector::FirstAliveProgress(core, {0, -1, 0}, {0, 1, 0}, false), 0);
}

}  // namespace
}  // namespace quorbit
