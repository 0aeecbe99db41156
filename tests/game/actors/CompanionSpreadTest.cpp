/*
 * Checks how one spread shot is laid out and who lands its damage. A typical test places targets,
 * builds a model through the fixture, attaches a listener and ticks one full second so that a shot
 * falls due. With a listener attached the model only publishes the shot and its callbacks; with
 * none it deals the damage itself. The tests therefore look either at recorded pellet ends or at
 * lost hit points. A recorder has to be attached before the tick, or the shot goes unseen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "actors/ShotArrayPool.h"
#include "game/actors/CompanionFixture.h"
#include "game/actors/MultiCellFieldFake.h"
#include "game/actors/ShotRecorder.h"
#include "projectiles/WeaponShotVisualGeometry.h"
#include "support/ExpectVector.h"
#include "world/formations/FormationCellGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

constexpr float FullRange = 5.4f;   // the fixture's design range 1
constexpr float MissFallback = 32;  // the tuning's straight-mode miss length

class CompanionSpreadTest : public CompanionFixture {
protected:
    std::shared_ptr<CompanionModel> Spread(bool straight = false) {
        CompanionModel::Setup setup = PlayerWeaponSetup(WeaponType::Spread);
        setup.straightShooterMode = straight;
        return Make(setup);
    }

    // The hp argument must be the amount the target was added with, or the loss comes out shifted.
    double Lost(const TargetModel* target, double hp = 1000) const { return hp - Value(target->Hp()); }

    // Pellet i's direction from the shot's origin, as the slope x / y of its end.
    static float Slope(const RecordedShot& shot, int pellet) {
        // Zero is straight up and a positive slope leans right. The ratio is the same wherever on
        // its line a pellet stops, so direction and length can be checked separately. It needs a
        // pellet with some upward run, since y is the divisor.
        const Vector3 run = shot.chainTargets[static_cast<std::size_t>(pellet)] - shot.shot.origin;
        return run.x / run.y;
    }
    static float Reach(const RecordedShot& shot, int pellet) {
        return Vector3::Distance(shot.chainTargets[static_cast<std::size_t>(pellet)], shot.shot.origin);
    }
};

TEST_F(CompanionSpreadTest, SidePelletsAimTheClampedSpacingBesideTheTargetAndEndAtFullLengthPastIt) {
    struct Case {
        float distance;
        float spacing;
    };
    // At distance 2 the spacing is 0.18 per unit. The same ratio would give 0.18 at distance 1 and
    // 0.90 at distance 5, so the 0.22 and 0.72 expected there are the two ends of the clamp.
    for (const Case c : {Case{1, 0.22f}, Case{2, 0.36f}, Case{5, 0.72f}}) {
        SCOPED_TRACE(c.distance);
        fieldTarget = AddTarget({0, c.distance}, 1000);
        const auto model = Spread();
        ShotRecorder recorder(*model);
        model->Tick(1, 0);

        ASSERT_EQ(recorder.shots.size(), 1u);
        const RecordedShot& shot = recorder.shots[0];
        EXPECT_EQ(shot.shot.chainCount, 3);
        // The centre pellet stops short of the target's middle by the target's radius 0.4 plus
        // 0.34 for the pellet line: for a target at 5 it ends at 4.26.
        ExpectNear(shot.chainTargets[0], {0, c.distance - 0.4f - 0.34f}, 0.02f);  // the pellet's line touches it
        // Pellet 1 to the right of the aim, pellet 2 to the left; both look past the claimed target.
        EXPECT_NEAR(Slope(shot, 1), c.spacing / c.distance, 1e-4f);
        EXPECT_NEAR(Slope(shot, 2), -c.spacing / c.distance, 1e-4f);
        EXPECT_NEAR(Reach(shot, 1), FullRange, 1e-4f);
        EXPECT_NEAR(Reach(shot, 2), FullRange, 1e-4f);

        // On an ordinary field the shot carries a path resolver for the hits and leaves both
        // impact callbacks empty; the multi-cell test below relies on the indexed callback
        // instead.
        EXPECT_EQ(shot.shot.liveTarget, fieldTarget);
        EXPECT_EQ(shot.shot.expectedHits, 3);
        EXPECT_DOUBLE_EQ(Value(shot.shot.chainDamage), 100);
        EXPECT_EQ(shot.shot.targetField, &field);
        EXPECT_TRUE(shot.shot.pathHitResolver);
        EXPECT_TRUE(shot.chainOrigins.empty());
        EXPECT_FALSE(shot.shot.indexedTargetImpact);
        EXPECT_FALSE(shot.shot.targetImpact);
        // The nearer target of this case would otherwise stand in the centre pellet's way in the
        // next one.
        field.Clear();
    }
}

TEST_F(CompanionSpreadTest, WithoutAHandlerTheCentrePelletDealsTheFullAttackAndTheSidesEightTenths) {
    fieldTarget = AddTarget({0, 5}, 1000);
    // On the side pellets' lines, past the centre target that both lines graze.
    TargetModel* right = AddTarget({0.72f, 5}, 1000, 0.05f);
    // Both side targets are about 5.05 from the origin, which is inside the 5.4 reach. Their small
    // radius of 0.05 keeps them clear of the centre pellet.
    TargetModel* left = AddTarget({-0.72f, 5}, 1000, 0.05f);
    Spread()->Tick(1, 0);
    // Exactly 100 also shows that the side pellets grazing this target add nothing to the centre
    // hit.
    EXPECT_DOUBLE_EQ(Lost(fieldTarget), 100);
    EXPECT_NEAR(Lost(right), 80, 1e-6);
    EXPECT_NEAR(Lost(left), 80, 1e-6);
}

TEST_F(CompanionSpreadTest, ATargetAcrossEveryPelletLineIsDamagedOnce) {
    // With radius 1.2 at distance 2 the target covers the side lines too, which pass only 0.36
    // from its middle. Counting every pellet would cost it 100 + 80 + 80 = 260.
    fieldTarget = AddTarget({0, 2}, 1000, 1.2f);
    Spread()->Tick(1, 0);
    EXPECT_DOUBLE_EQ(Lost(fieldTarget), 100);
}

TEST_F(CompanionSpreadTest, WithoutAFieldEveryPelletMissesAtFullLength) {
    fieldTarget = AddTarget({0, 3}, 1000);
    CompanionModel::Setup setup = PlayerWeaponSetup(WeaponType::Spread);
    // The target is still claimed, but without a field there is nothing to test the pellet lines
    // against. With one, the centre pellet would stop at about 3 - 0.74 = 2.26.
    setup.field = nullptr;
    const auto model = Make(setup);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    ASSERT_EQ(recorder.shots.size(), 1u);
    for (int pellet = 0; pellet < 3; ++pellet) EXPECT_NEAR(Reach(recorder.shots[0], pellet), FullRange, 1e-4f);
}

TEST_F(CompanionSpreadTest, ThePelletArraysGoBackToThePoolWhenFiredReturnsOrAHandlerThrows) {
    fieldTarget = AddTarget({0, 3}, 1000);
    const auto model = Spread();
    // Only the address is kept and compared, because the array itself is on loan for the duration
    // of the call. Starting from null proves that the handler ran.
    const Vector3* lent = nullptr;
    const engine::ConnectionId recording =
        model->Fired.Add([&](const ShotVisual& shot) { lent = shot.chainTargets.data(); });
    model->Tick(1, 0);
    ASSERT_NE(lent, nullptr);
    // Renting the same size yields the same storage only if the shot has already given it back.
    EXPECT_EQ(ShotArrayPool::Rent(3).Points().data(), lent);

    // The recording handler goes first, so that the throwing one is the only listener for the
    // second shot.
    model->Fired.Remove(recording);
    model->Fired.Add([&](const ShotVisual& shot) {
        lent = shot.chainTargets.data();
        throw std::runtime_error("view failed");
    });
    // The exception passes out through Tick, so the array has to be returned while the stack
    // unwinds.
    EXPECT_THROW(model->Tick(1, 1), std::runtime_error);
    EXPECT_EQ(ShotArrayPool::Rent(3).Points().data(), lent);
}

TEST_F(CompanionSpreadTest, OnAMultiCellFieldEachPelletDamagesTheCellItHitsAtItsFactor) {
    MultiCellFieldFake multiCell;
    // The shooter's claimed target and the fake's many-cell target must be the same pointer,
    // because the fake recognises its target by identity.
    fieldTarget = multiCell.liveTarget = AddTarget({0, 4}, 1000, 1.5f);

    CompanionModel::Setup setup = PlayerWeaponSetup(WeaponType::Spread);
    setup.field = &multiCell;
    auto model = Make(setup);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    model.reset();  // a released loadout's pellets still land
    ASSERT_EQ(recorder.shots.size(), 1u);
    const ShotVisual& shot = recorder.shots[0].shot;
    // The test plays the view here and reports the impacts itself, skipping pellet 1 to show that
    // the index picks the factor and not the order of arrival.
    for (const int pellet : {0, 2}) shot.indexedTargetImpact(pellet, *fieldTarget, {0.5f, 3});

    ASSERT_EQ(multiCell.cellDamage.size(), 2u);
    // The damage stays at the full 100 for both pellets; the side pellet's reduction travels only
    // in the two multipliers, so applying it to the damage as well would count it twice.
    for (const auto& [hit, factor] :
         {std::pair{multiCell.cellDamage[0], 1.0f}, std::pair{multiCell.cellDamage[1], 0.8f}}) {
        EXPECT_EQ(hit.target, fieldTarget);
        ExpectNear(hit.impactPoint, {0.5f, 3, 0});
        EXPECT_DOUBLE_EQ(Value(hit.damage), 100);
        EXPECT_EQ(hit.weaponType, WeaponType::Spread);
        EXPECT_EQ(hit.rangeCells, 0);
        EXPECT_EQ(hit.maxHits, 1);
        EXPECT_FLOAT_EQ(hit.primaryMultiplier, factor);
        EXPECT_FLOAT_EQ(hit.splashMultiplier, factor);
    }
}

TEST_F(CompanionSpreadTest, StraightPelletsFanTenDegreesAsideWithoutACellFan) {
    fieldTarget = AddTarget({0, 3}, 1000);
    const auto model = Spread(true);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);

    ASSERT_EQ(recorder.shots.size(), 1u);
    const RecordedShot& shot = recorder.shots[0];
    ASSERT_EQ(shot.chainOrigins.size(), 3u);
    // Straight mode fills one origin for each pellet, whereas the aimed shot leaves this list
    // empty.
    for (const Vector3 origin : shot.chainOrigins) ExpectNear(origin, shot.shot.origin);
    EXPECT_NEAR(shot.chainTargets[0].x, shot.shot.origin.x, 1e-4f);
    // Odd pellets turn left, even ones right, and a miss runs the straight fallback.
    const float tan10 = std::tan(10 * 3.14159265f / 180);
    // The sides are swapped compared with the aimed spread, where pellet 1 goes right. The tangent
    // of ten degrees is about 0.176.
    EXPECT_NEAR(Slope(shot, 1), -tan10, 1e-4f);
    EXPECT_NEAR(Slope(shot, 2), tan10, 1e-4f);
    EXPECT_NEAR(Reach(shot, 1), MissFallback, 1e-3f);
    EXPECT_NEAR(Reach(shot, 2), MissFallback, 1e-3f);
}

TEST_F(CompanionSpreadTest, AStraightSpreadAtACellTargetWaitsForTheCellFan) {
    fieldTarget = AddTarget({0, 3}, 1000);
    // The combat cell makes the straight spread depend on a captured cell fan, and this test
    // captures none.
    fieldTarget->SetCombatCell({1, 2, 0, 5, 3});
    const auto model = Spread(true);
    ShotRecorder recorder(*model);
    model->Tick(1, 0);
    EXPECT_TRUE(recorder.shots.empty());
    model->Tick(0.5f, 1);  // the timer restarted at the failed shot
    EXPECT_TRUE(recorder.shots.empty());
    EXPECT_DOUBLE_EQ(Lost(fieldTarget), 0);
}

TEST_F(CompanionSpreadTest, TheClosingLaneSpreadRunsUpTheCellFanFromTheMuzzleAndNeedsOne) {
    const auto model = Spread(true);
    ShotRecorder recorder(*model);
    // With neither a target nor a fan, a full second passes without a shot.
    model->Tick(1, 0);
    EXPECT_TRUE(recorder.shots.empty());

    // A step of 1 over a distance of 4 gives the side columns a slope of 1 / 4 = 0.25.
    FormationCellGeometry::CaptureSpreadFan(1, 4);
    TargetModel* right = AddTarget({1, 4.08f}, 1000);
    model->Tick(1, 1);
    ASSERT_EQ(recorder.shots.size(), 1u);
    const RecordedShot& shot = recorder.shots[0];
    const Vector3 muzzle = model->Position + WeaponShotVisualGeometry::ActorOriginLocalOffset;
    ASSERT_EQ(shot.chainOrigins.size(), 3u);
    for (const Vector3 origin : shot.chainOrigins) ExpectNear(origin, muzzle);
    // No target was claimed, so the shot is fired up the lanes and not at anyone.
    EXPECT_EQ(shot.shot.liveTarget, nullptr);
    EXPECT_NEAR(shot.chainTargets[0].x, muzzle.x, 1e-4f);
    EXPECT_NEAR(Slope(shot, 1), -0.25f, 1e-4f);  // column -1: one step aside over the fan's distance
    EXPECT_NEAR(Reach(shot, 1), MissFallback, 1e-3f);
    // The bound is the length of a run 1 aside and 4 up, the square root of 1 + 16, about 4.12.
    EXPECT_LT(Reach(shot, 2), std::sqrt(17.0f));  // column +1 stops at the target standing there
    EXPECT_DOUBLE_EQ(Lost(right), 0);             // a handler lands the damage, not the model
}

}  // namespace
}  // namespace quorbit
