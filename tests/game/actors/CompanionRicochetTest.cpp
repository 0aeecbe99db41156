/*
 * Checks the ricochet weapon's chain: which targets or cells it visits, what each leg deals and
 * what the shot's callbacks do later. Without a recorder a tick deals the damage at once; with
 * one, the shot is caught, so its contents can be read and its callbacks called by hand. On an
 * ordinary field the whole chain is planned when the shot is fired, while on a multi-cell field
 * just the first leg is, and a continuation callback supplies the rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/CompanionFixture.h"
#include "game/actors/MultiCellFieldFake.h"
#include "game/actors/ShotRecorder.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

class CompanionRicochetTest : public CompanionFixture {
protected:
    // The fixture's ricochet has 3 expected hits and deals 100 a leg.
    std::shared_ptr<CompanionModel> Ricochet(ITargetField* on = nullptr) {
        CompanionModel::Setup setup = PlayerWeaponSetup(WeaponType::ThreeAttack);
        if (on != nullptr) setup.field = on;
        return Make(setup);
    }

    // Holds for targets added with 1000 health, the start value it subtracts from.
    static double Lost(const TargetModel* target) { return 1000 - Value(target->Hp()); }
};

// The weapon may hit three times, but a target already in the chain is not visited again, so two
// targets make a chain of two and the third hit is lost.
TEST_F(CompanionRicochetTest, ThreeHopsOverTwoTargetsHitBothOnceAndStop) {
    fieldTarget = AddTarget({0, 3}, 1000);
    TargetModel* second = AddTarget({2, 3}, 1000);
    Ricochet()->Tick(1, 0);
    EXPECT_DOUBLE_EQ(Lost(fieldTarget), 100);
    EXPECT_DOUBLE_EQ(Lost(second), 100);

    // A new model starts with its own interval, so one tick of a second fires again; this time the
    // recorder keeps the shot.
    const auto model = Ricochet();
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    ASSERT_EQ(recorder.shots.size(), 1u);
    const RecordedShot& shot = recorder.shots[0];
    EXPECT_EQ(shot.shot.chainCount, 2);
    EXPECT_EQ(shot.chainDamageTargets, (std::vector<TargetModel*>{fieldTarget, second}));
    ASSERT_EQ(shot.chainTargets.size(), 2u);
    ExpectNear(shot.chainTargets[1], {2, 3, 0});
    ExpectNear(shot.shot.target, {0, 3, 0});
    EXPECT_DOUBLE_EQ(Value(shot.shot.chainDamage), 100);
    EXPECT_EQ(shot.shot.liveTarget, fieldTarget);
    EXPECT_EQ(shot.shot.targetField, nullptr);
    EXPECT_TRUE(shot.shot.pathHitResolver);
    EXPECT_FALSE(shot.shot.indexedTargetImpact);
    EXPECT_FALSE(shot.shot.ricochetContinuation);
}

// From the near target at {1, 3} the far one is 29 away and the fourth 37, so the far one takes
// the third and last leg. No reach limit applies between hops.
TEST_F(CompanionRicochetTest, EachHopGoesToTheNearestTargetNotYetInTheChainHoweverFar) {
    fieldTarget = AddTarget({0, 3}, 1000);
    TargetModel* near = AddTarget({1, 3}, 1000);
    TargetModel* far = AddTarget({30, 3}, 1000);
    AddTarget({1, 40}, 1000);  // a fourth leg would be one more than the expected hits
    const auto model = Ricochet();
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    ASSERT_EQ(recorder.shots.size(), 1u);
    EXPECT_EQ(recorder.shots[0].chainDamageTargets, (std::vector<TargetModel*>{fieldTarget, near, far}));
}

TEST_F(CompanionRicochetTest, TheRetargetAndTheTargetImpactPassOverBrokenTargets) {
    fieldTarget = AddTarget({0, 3}, 1000);
    TargetModel* near = AddTarget({1, 3}, 1000);
    TargetModel* broken = AddTarget({0, 4}, 100);
    broken->Damage(BigNumber::FromDouble(100));
    auto model = Ricochet();
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    // The shot outlives its model here, so the callbacks below have to work without it.
    model.reset();  // a released loadout's shot still lands
    ASSERT_EQ(recorder.shots.size(), 1u);
    const ShotVisual& shot = recorder.shots[0].shot;

    EXPECT_EQ(shot.retarget(fieldTarget), near);
    // A broken starting target ends the chain, even though a live one stands close by.
    EXPECT_EQ(shot.retarget(broken), nullptr);
    EXPECT_EQ(shot.retarget(nullptr), nullptr);
    shot.targetImpact(*near);
    shot.targetImpact(*broken);
    EXPECT_DOUBLE_EQ(Lost(near), 100);
    EXPECT_DOUBLE_EQ(Value(broken->Hp()), 0);
}

// The fake lists two cells of one target, and the direct shot damages just the nearest. In the
// recorded run the same kind of cell hit appears once the impact callback is called, at the point
// given to it.
TEST_F(CompanionRicochetTest, OnAMultiCellFieldTheFirstLegGoesToTheNearestCellAndTheRestComeFromTheContinuation) {
    MultiCellFieldFake multiCell;
    fieldTarget = multiCell.liveTarget = AddTarget({0, 4}, 1000, 1.5f);
    multiCell.cellChain = {{0, 3}, {0.5f, 4}};  // nearest first
    Ricochet(&multiCell)->Tick(1, 0);
    ASSERT_EQ(multiCell.cellDamage.size(), 1u);
    const MultiCellFieldFake::CellDamage& hit = multiCell.cellDamage[0];
    EXPECT_EQ(hit.target, fieldTarget);
    ExpectNear(hit.impactPoint, {0, 3, 0});
    EXPECT_DOUBLE_EQ(Value(hit.damage), 100);
    EXPECT_EQ(hit.weaponType, WeaponType::ThreeAttack);
    EXPECT_EQ(hit.rangeCells, 0);
    EXPECT_EQ(hit.maxHits, 1);
    EXPECT_FLOAT_EQ(hit.primaryMultiplier, 1);
    EXPECT_FLOAT_EQ(hit.splashMultiplier, 1);

    const auto model = Ricochet(&multiCell);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    ASSERT_EQ(recorder.shots.size(), 1u);
    const ShotVisual& shot = recorder.shots[0].shot;
    EXPECT_EQ(recorder.shots[0].chainDamageTargets, (std::vector<TargetModel*>{fieldTarget}));
    shot.indexedTargetImpact(0, *fieldTarget, {0.5f, 4});
    ASSERT_EQ(multiCell.cellDamage.size(), 2u);
    ExpectNear(multiCell.cellDamage[1].impactPoint, {0.5f, 4, 0});

    // Asked for 2 more from a chain of 2 cells: the cell the visual is on is skipped, 1 is left.
    const std::vector<Vector3> further = shot.ricochetContinuation(*fieldTarget, {0, 3}, 2);
    ASSERT_EQ(further.size(), 1u);
    ExpectNear(further[0], {0.5f, 4, 0});
    EXPECT_TRUE(shot.ricochetContinuation(*fieldTarget, {0, 3}, 0).empty());
    // The continuation serves just the target the field's cells belong to, so asking it about
    // another one gives no further points.
    TargetModel* other = AddTarget({3, 3}, 1000);
    EXPECT_TRUE(shot.ricochetContinuation(*other, {0, 3}, 2).empty());
}

// The target is alive, but without cells there is no point to aim the first leg at, so the tick
// yields neither a shot nor damage.
TEST_F(CompanionRicochetTest, AChainThatComesOutEmptyFiresNothing) {
    MultiCellFieldFake multiCell;
    fieldTarget = multiCell.liveTarget = AddTarget({0, 4}, 1000);  // covering no cells
    const auto model = Ricochet(&multiCell);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    EXPECT_TRUE(recorder.shots.empty());
    EXPECT_TRUE(multiCell.cellDamage.empty());
}

// With no target, the chain is one point 32 units up the lane and no live target is attached. The
// damage and the callbacks are still set, so the shot can hit what it meets on the way and bounce
// on from there.
TEST_F(CompanionRicochetTest, TheClosingLaneRicochetStartsUpTheLaneAndRetargetsFromThere) {
    CompanionModel::Setup setup = PlayerWeaponSetup(WeaponType::ThreeAttack);
    setup.straightShooterMode = true;
    const auto model = Make(setup);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);

    ASSERT_EQ(recorder.shots.size(), 1u);
    const RecordedShot& shot = recorder.shots[0];
    EXPECT_EQ(shot.shot.chainCount, 1);
    ExpectNear(shot.shot.target, model->Position + Vector3{0, 32, 0});
    ExpectNear(shot.chainTargets[0], shot.shot.target);
    EXPECT_EQ(shot.shot.liveTarget, nullptr);
    EXPECT_DOUBLE_EQ(Value(shot.shot.chainDamage), 100);
    EXPECT_TRUE(shot.shot.retarget);
    EXPECT_TRUE(shot.shot.pathHitResolver);
    EXPECT_TRUE(shot.shot.targetImpact);
}

}  // namespace
}  // namespace quorbit
