/*
 * Checks the bookkeeping companions share: how many of them took a target this frame, and where
 * one may stand without crowding the player or another companion. Counts last until the next
 * BeginFrame, while registered companions stay until Clear. Separate returns a corrected spot and
 * moves nobody, so the caller has to apply it.
 */
#include "actors/CompanionTargetCoordinator.h"

#include <gtest/gtest.h>

#include "game/actors/CompanionFixture.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class CompanionTargetCoordinatorTest : public CompanionFixture {};

TEST_F(CompanionTargetCoordinatorTest, AssignmentsCountLiveTargetsForOneFrame) {
    TargetModel* target = AddTarget({0, 2, 0});
    TargetModel* broken = AddTarget({1, 2, 0});
    // The damage far exceeds the target's hit points, so it is broken before anyone is assigned to
    // it.
    broken->Damage(BigNumber::FromDouble(1000));
    coordinator.Assign(target);
    coordinator.Assign(target);
    coordinator.Assign(broken);
    coordinator.Assign(nullptr);
    EXPECT_EQ(coordinator.AssignedCount(target), 2);
    EXPECT_EQ(coordinator.AssignedCount(broken), 0);
    EXPECT_EQ(coordinator.AssignedCount(nullptr), 0);

    coordinator.BeginFrame();
    EXPECT_EQ(coordinator.AssignedCount(target), 0);
}

TEST_F(CompanionTargetCoordinatorTest, ACompanionNearThePlayerIsPushedOutOnItsHomeSide) {
    const auto left = Make(CompanionSetup({-1, 0, 0}));
    player = {2, 1, 0};
    struct Case {
        const char* name;
        Vector3 desired, expected;
    };
    // The push moves x alone, to 0.9 from the player: 2 - 0.9 = 1.1. Depth does not count, or the
    // first spot, 3 units deep, would already be far enough away.
    const Case cases[] = {
        {"0.5 from the player, on the other side", {2.5f, 1, 3}, {1.1f, 1, 3}},
        {"0.5 below the player", {2, 0.5f, 0}, {1.1f, 0.5f, 0}},
        {"just outside 0.9", {2, 1.91f, 0}, {2, 1.91f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(coordinator.Separate(*left, c.desired, player), c.expected);
    }
}

TEST_F(CompanionTargetCoordinatorTest, CompanionsThatWantTheSameSpotEndUpApart) {
    const auto first = Make(CompanionSetup({1, 0, 0}));
    const auto second = Make(CompanionSetup({-1, 0, 0}));
    first->Position = {3, 0, 0};
    second->Position = {3, 0, 0};
    // The gap between companions is 1.4, so the left-hand one goes to 3 - 1.4 = 1.6.
    ExpectNear(coordinator.Separate(*second, {3, 0, 0}, player), {1.6f, 0, 0});          // a tie goes to the home side
    // The spot is about 0.71 from the other companion, which still stands at x 3, so x becomes 3 +
    // 1.4 = 4.4.
    ExpectNear(coordinator.Separate(*first, {3.5f, 0.5f, 0}, player), {4.4f, 0.5f, 0});  // away from the other
    ExpectNear(coordinator.Separate(*first, {3, 1.5f, 0}, player), {3, 1.5f, 0});        // 1.5 apart already

    // Make has already registered this companion, and a second entry must not change the push.
    coordinator.Register(second.get());
    ExpectNear(coordinator.Separate(*first, {3.5f, 0.5f, 0}, player), {4.4f, 0.5f, 0});  // registered once
    coordinator.Clear();
    ExpectNear(coordinator.Separate(*first, {3.5f, 0.5f, 0}, player), {3.5f, 0.5f, 0});
}

}  // namespace
}  // namespace quorbit
