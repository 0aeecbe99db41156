/*
 * Checks where a companion comes to rest and how fast it gets there, in its free, straight and
 * omnidirectional movement. Most tests call Move directly with a fixed time and then compare the
 * position with a point worked out by hand; the recoil test goes through Tick, because it needs a
 * real shot. Companions share a coordinator that keeps them apart, so tests that run several cases
 * clear it or leave it out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/CompanionModel.h"
#include "engine/math/Mathf.h"
#include "game/actors/CompanionFixture.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

constexpr float kFrame = 1.0f / 60;
// A time (phase 0) at which the straight formation's vertical wobble is zero.
const float kNoVerticalWobble = engine::Mathf::kPi / (2 * 0.86f) / 2.25f;

// The player stands at the origin. Time stands still in these tests, so every desired point holds still too
// and a few seconds of frames settle a cat on it.
class CompanionMovementTest : public CompanionFixture {
protected:
    // Runs 600 frames, ten seconds of movement, at one unchanged time, so the wobble keeps its
    // phase and the goal does not drift. Move alone never reaches the attack, so no recoil
    // disturbs the result.
    static void Settle(CompanionModel& model, TargetModel* target = nullptr, float time = 0, int frames = 600) {
        for (int i = 0; i < frames; ++i) model.Move(kFrame, time, target);
    }
    float DistanceFromPlayer(const CompanionModel& model) const { return Vector3::Distance(model.Position, player); }
};

TEST_F(CompanionMovementTest, ThePlayersWeaponSitsOnThePlayer) {
    for (const bool straight : {false, true}) {
        SCOPED_TRACE(straight ? "straight" : "free");
        CompanionModel::Setup setup = PlayerWeaponSetup();
        setup.straightShooterMode = straight;
        const auto weapon = Make(setup);
        player = {3, -2, 0};
        weapon->Move(kFrame, 0, AddTarget({9, 9, 0}));
        ExpectNear(weapon->Position, player);
    }
}

// An offset of 8 is stretched to a home 10 away, so the leash decides the distance, not the
// offset. Breaking the target, forbidding the chase or putting the target past the omnidirectional
// leash all bring back the shorter 2.5.
TEST_F(CompanionMovementTest, ALeashHoldsACompanionNearThePlayerAndGivesMoreRopeWhileChasing) {
    struct Case {
        const char* name;
        Vector3 offset;
        bool chaseAllowed, targetBroken, omniCells;
        float distance;
    };
    // The target stands 30 above the player, far out of range.
    const Case cases[] = {
        {"a home spot 10 out is pulled in to 2.5", {8, 0, 0}, true, true, false, 2.5f},
        {"chasing, the cat goes up to 4.5", {1, 0, 0}, true, false, false, 4.5f},
        {"no chase allowed", {8, 0, 0}, false, false, false, 2.5f},
        {"omnidirectional cell range: past the 8.1 leash", {8, 0, 0}, true, false, true, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty coordinator keeps the previous case's cat from pushing this one off its spot.
        coordinator.Clear();
        CompanionModel::Setup setup = CompanionSetup(c.offset);
        setup.allowTargetChase = c.chaseAllowed;
        setup.omnidirectionalTargetingMode = c.omniCells;
        setup.cellAttackRangeMode = c.omniCells;
        const auto companion = Make(setup);
        TargetModel* target = AddTarget({0, 30, 0});
        if (c.targetBroken) target->Damage(BigNumber::FromDouble(1000));
        Settle(*companion, target);
        EXPECT_NEAR(DistanceFromPlayer(*companion), c.distance, 1e-3f);
    }
}

TEST_F(CompanionMovementTest, AChasingCatHeadsForItsHomeSideOfTheTarget) {
    for (const float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        coordinator.Clear();
        const auto companion = Make(CompanionSetup({side, 0, 0}));
        // The cat starts at x = 0, level with neither side, so the sign of x after one frame shows
        // which side it chose.
        companion->Position = {0, -10, 0};  // so far that the target is out of range
        companion->Move(kFrame, 0, AddTarget({0, 3, 0}));
        EXPECT_GT(companion->Position.x * side, 0);
        EXPECT_GT(companion->Position.y, -10);
    }
}

TEST_F(CompanionMovementTest, InOmnidirectionalModeACompanionMovesStraightAtThePlayersSpeed) {
    struct Case {
        float playerSpeed, step;
    };
    // At speed 2, half a second covers 1 unit; at speed 0 the minimum gives 0.01 x 0.5 = 0.005.
    const Case cases[] = {{2, 1}, {0, 0.005f}};  // half a second; the speed is at least 0.01
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerSpeed);
        coordinator.Clear();
        CompanionModel::Setup setup = CompanionSetup({2, 0, 0});
        setup.omnidirectionalTargetingMode = true;
        setup.formationMoveSpeed = [&c] { return c.playerSpeed; };
        const auto companion = Make(setup);
        // Moving the player after Make puts the home spot 10 units away, far more than one step,
        // so the distance covered is set by the speed alone.
        player = {-10, 0, 0};
        const Vector3 start = companion->Position;
        companion->Move(0.5f, 0, nullptr);
        EXPECT_NEAR(Vector3::Distance(companion->Position, start), c.step, 1e-5f);
        player = {};
    }

    CompanionModel::Setup setup = CompanionSetup({2, 0, 0});
    setup.omnidirectionalTargetingMode = true;
    setup.formationMoveSpeed = [] { return 3.f; };
    const auto companion = Make(setup);
    player = {-4, 1, 0};
    // Ten seconds at speed 3 cover 30 units, far more than the way to the new home. The exact
    // comparison afterwards would fail if the last step overshot and swung back.
    Settle(*companion);
    const Vector3 settled = companion->Position;
    companion->Move(kFrame, 0, nullptr);
    EXPECT_EQ(companion->Position, settled) << "it stops exactly on its point";
}

// The drop below the line fades with the sideways distance to the player: 0.6 in the player's
// column, half of that at 0.45. The sideways wobble is absent while there is a target to slide
// under, or the x values would miss by more than the tolerance.
TEST_F(CompanionMovementTest, AStraightCompanionSlidesUnderItsTargetAndDropsInThePlayersColumn) {
    struct Case {
        const char* name;
        Vector3 target;
        bool unlimited;
        int companions;
        Vector3 settled;
    };
    // Home 1.25 right of and 1 below the player.
    const Case cases[] = {
        {"in the player's column: 0.6 below the line", {0, 5, 0}, false, 1, {0, -1.6f, 0}},
        {"half a column aside: a smaller drop", {0.45f, 5, 0}, false, 1, {0.45f, -1.3f, 0}},
        {"far aside: up to the engage range of 3", {10, 5, 0}, false, 1, {3, -1, 0}},
        {"far aside with two companions: 2.6", {-10, 5, 0}, false, 2, {-2.6f, -1, 0}},
        {"unlimited: under any target", {10, 5, 0}, true, 1, {10, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coordinator.Clear();
        CompanionModel::Setup setup = CompanionSetup({1, -1, 0}, WeaponType::Projectile, c.companions);
        setup.straightShooterMode = true;
        setup.unlimitedStraightTargetChase = c.unlimited;
        const auto companion = Make(setup);
        Settle(*companion, AddTarget(c.target), kNoVerticalWobble);
        ExpectNear(companion->Position, c.settled, 1e-3f);
    }
}

TEST_F(CompanionMovementTest, AStraightCompanionWithoutALiveTargetHoldsItsWobblingLine) {
    CompanionModel::Setup setup = CompanionSetup({1, -1, 0});
    setup.straightShooterMode = true;
    const auto companion = Make(setup);
    TargetModel* broken = AddTarget({0, 5, 0});
    broken->Damage(BigNumber::FromDouble(1000));
    Settle(*companion, broken, kNoVerticalWobble);
    // The chosen time cancels the vertical wobble but not the sideways one: its phase is about
    // 1.83, so the cat rests about 0.174 to the right of its home at 1.25.
    const float wobbleX = 0.18f * std::sin(kNoVerticalWobble * 2.25f);
    ExpectNear(companion->Position, {1.25f + wobbleX, -1, 0}, 1e-3f);
}

// The other cat never moves and already holds the spot under the target. A limited chase gives way
// and settles at x = 1.4; an unlimited one takes the same column regardless.
TEST_F(CompanionMovementTest, OnlyAnUnlimitedStraightChaseIgnoresTheOtherCats) {
    for (const bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "limited");
        coordinator.Clear();
        const auto other = Make(CompanionSetup({-1, -1, 0}));
        other->Position = {0, -1.6f, 0};  // under the target already
        CompanionModel::Setup setup = CompanionSetup({1, -1, 0});
        setup.straightShooterMode = true;
        setup.unlimitedStraightTargetChase = unlimited;
        const auto companion = Make(setup);
        Settle(*companion, AddTarget({0, 5, 0}), kNoVerticalWobble);
        EXPECT_NEAR(companion->Position.x, unlimited ? 0 : 1.4f, 1e-3f);
    }
}

// At dt 0.25 the drain is 0.25 x 4.5 = 1.125, past one, so nothing is left. At dt 0.1 it is 0.45,
// which leaves 0.55 of the 0.35 push.
TEST_F(CompanionMovementTest, RecoilDrainsAtItsReturnSpeedAndIsGoneOnceDtTimesItReachesOne) {
    struct Case {
        float dt, recoilLeft;
    };
    // A shot pushes the cat 0.35 away from its target; the next frame drains dt x 4.5 of it.
    const Case cases[] = {{0.25f, 0}, {1.0f / 4.5f, 0}, {0.1f, 0.35f * 0.55f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        field.Clear();
        // Omnidirectional at a great speed: each move lands on the desired point.
        CompanionModel::Setup setup = CompanionSetup({1, 0, 0});
        // The shooter and its calm twin share one home, so with a coordinator they would push each
        // other apart. Without it, their distance at equal times is the recoil alone, as the
        // wobble cancels out.
        setup.targetCoordinator = nullptr;
        setup.omnidirectionalTargetingMode = true;
        setup.formationMoveSpeed = [] { return 1000.f; };
        const auto shooter = Make(setup);
        const auto calm = Make(setup);
        AddTarget({0, 3, 0}, 1e6);
        shooter->Tick(0.5f, 0.5f);
        shooter->Tick(0.5f, 1);  // the interval's first shot
        shooter->Tick(c.dt, 1 + c.dt);
        calm->Move(c.dt, 1 + c.dt, nullptr);
        EXPECT_NEAR(Vector3::Distance(shooter->Position, calm->Position), c.recoilLeft, 1e-4f);
    }
}

}  // namespace
}  // namespace quorbit
