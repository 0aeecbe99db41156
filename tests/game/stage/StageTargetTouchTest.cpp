// The circular field's touch pick: how far a touch reaches around a target, which of several it lands on,
// and which targets it can land on at all.
#include <gtest/gtest.h>

#include <memory>

#include "presentation/TargetView.h"
#include "stage/StageTargetTouch.h"
#include "support/EngineTest.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

using engine::Vector3;

class StageTargetTouchTest : public testing_support::EngineTest {
protected:
    // All targets get index 0, so the index cannot settle a tie between them. Health is one, so a
    // single hit of BigNumber::One breaks a target.
    TargetModel* Add(Vector3 position, float hitRadius, TargetView* view, bool selectable = true) {
        auto target = std::make_shared<TargetModel>(BigNumber::One, position, BigNumber::Zero, "", hitRadius, 0);
        TargetModel* model = target.get();
        if (view != nullptr) view->SetModel(model);
        core.Add(std::move(target), view, selectable);
        return model;
    }

    TargetFieldCore core{2.5f};
};

TEST_F(StageTargetTouchTest, ATouchReachesOneAndAHalfHitRadiiAndNeverLessThanAFingerTip) {
    struct Case {
        const char* name;
        float hitRadius;
        Vector3 aim;
        bool picked;
    };
    // The touch is at the origin, so each aim is also the offset. A radius of 0.1 would reach just
    // 0.145 by the factor, yet 0.44 is picked and 0.46 is not: the least reach takes over. The
    // distance is a straight line in three dimensions: (0.3, 0.3, 0) is about 0.424 away and
    // picked, (0.3, 0, 0.35) about 0.461 and not.
    const Case cases[] = {
        {"within 1.45 hit radii", 1, {1.44f, 0, 0}, true},
        {"beyond 1.45 hit radii", 1, {1.46f, 0, 0}, false},
        {"a small target within the least reach", 0.1f, {0, 0.44f, 0}, true},
        {"a small target beyond it", 0.1f, {0, -0.46f, 0}, false},
        {"on the diagonal within", 0.1f, {0.3f, 0.3f, 0}, true},
        {"the aim point's height above the plane counts", 0.1f, {0.3f, 0, 0.35f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view lives for one case, so the core has to drop the former target, and its pointer
        // to that view, before the next pick.
        core.Clear();
        TargetView view;
        TargetModel* target = Add(c.aim, c.hitRadius, &view);
        EXPECT_EQ(StageTargetTouch::Pick(core, {0, 0, 0}), c.picked ? target : nullptr);
    }
}

TEST_F(StageTargetTouchTest, TheNearestReachedTargetIsPickedAndTheFirstViewWinsATie) {
    TargetView small, big, left, right;
    // The small target lies nearer but out of its reach; the big one reaches the touch.
    Add({0.6f, 0, 0}, 0.4f, &small);
    // The small target reaches 0.4 x 1.45 = 0.58 and lies 0.6 away; this one reaches 1.45 and lies
    // 1 away.
    TargetModel* reached = Add({-1, 0, 0}, 1, &big);
    EXPECT_EQ(StageTargetTouch::Pick(core, {0, 0, 0}), reached);

    // Both new targets are 0.3 from the second touch, nearer than the big one at about 1.12, so
    // the order of adding decides.
    TargetModel* first = Add({-0.3f, 0.5f, 0}, 0.4f, &left);
    Add({0.3f, 0.5f, 0}, 0.4f, &right);
    EXPECT_EQ(StageTargetTouch::Pick(core, {0, 0.5f, 0}), first);
}

// The three ruled-out targets lie 0.1 from the touch and the valid one 0.3, all within reach, so
// distance alone would pick wrongly. Once the valid one breaks, the others still do not stand in
// for it.
TEST_F(StageTargetTouchTest, OnlyASelectableTargetWithAViewIsPicked) {
    TargetView lockedView, brokenView, farView;
    Add({0, 0.1f, 0}, 0.4f, &lockedView, false);
    Add({0.1f, 0, 0}, 0.4f, nullptr);
    Add({0, -0.1f, 0}, 0.4f, &brokenView)->Damage(BigNumber::One);
    TargetModel* viewed = Add({0.3f, 0, 0}, 0.4f, &farView);
    EXPECT_EQ(StageTargetTouch::Pick(core, {0, 0, 0}), viewed);

    viewed->Damage(BigNumber::One);
    EXPECT_EQ(StageTargetTouch::Pick(core, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace quorbit
