/*
 * Checks how the emitter view carries a plain projectile from the fired event to its impact, and
 * how binding decides what the view listens to and moves. A shot is logged when Fired is raised,
 * while its impact callback runs during Run, when the flight path crosses a target. Bind restarts
 * the muzzle sequence and can be repeated on the same view; returning a pooled view to the pool
 * drops its model. Owners matter throughout, because clearing scheduled work under an object
 * removes what belongs below it.
 */
#include "actors/emitter/WeaponEmitterView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "EmitterFixture.h"
#include "presentation/InGameObjectPool.h"
#include "projectiles/WeaponShotVisualGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;

class WeaponEmitterViewTest : public EmitterFixture {};

TEST_F(WeaponEmitterViewTest, AProjectileDamagesOnlyWhenItsPathCrossesTheTarget) {
    auto model = BindWeapon(WeaponType::Projectile);
    TargetModel* target = AddTarget({0, 3, 0});
    ShotVisual shot = Payload(model, WeaponType::Projectile, {0, 3, 0}, target);
    std::vector<float> hits;
    shot.pointTargetImpact = [&](TargetModel& hit, Vector3) {
        EXPECT_EQ(&hit, target);
        // The clock value is kept so that the burst can be shown to start at the very moment of
        // the hit.
        hits.push_back(now);
    };
    model->Fired.Raise(shot);
    EXPECT_TRUE(hits.empty()) << "nothing lands when the shot is fired";

    const auto shots = Projectiles(ShotKey(WeaponType::Projectile));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].delay, 0);
    EXPECT_EQ(shots[0].owner, root);
    // With a path query it flies on towards the viewport exit, at least the shortest visual shot away.
    EXPECT_GE(shots[0].to.Magnitude(), WeaponShotVisualGeometry::MinShotVisualDistance);
    EXPECT_NEAR(shots[0].to.x, 0, 0.05f);

    Run(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GT(hits[0], 0);
    const auto bursts = Projectiles(BurstKey(WeaponType::Projectile));
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_FLOAT_EQ(bursts[0].at, hits[0]);
}

TEST_F(WeaponEmitterViewTest, ShotsInFlightTogetherEachLandWithTheirOwnImpactAndALaterOneToo) {
    auto model = BindWeapon(WeaponType::Projectile);
    TargetModel* left = AddTarget({-1.5f, 3, 0});
    TargetModel* right = AddTarget({1.5f, 3, 0});
    std::vector<std::pair<int, TargetModel*>> hits;
    const auto fire = [&](int number, TargetModel* target) {
        ShotVisual shot = Payload(model, WeaponType::Projectile, target->AimPosition(), target);
        // The number is captured by value because the flight outlives the call to fire. The list
        // is captured by reference and outlives every flight.
        shot.pointTargetImpact = [&hits, number](TargetModel& hit, Vector3) { hits.emplace_back(number, &hit); };
        model->Fired.Raise(shot);
        // The log's copies would keep every shot held; the view alone decides which copy it may refill.
        log.clear();
    };
    fire(1, left);
    fire(2, right);
    Run(1);
    // Both targets are equally far away, so the order of the two landings is left open.
    EXPECT_THAT(hits, testing::UnorderedElementsAre(std::pair{1, left}, std::pair{2, right}));

    hits.clear();
    // The earlier flights are over, so the view may refill a copy it held for them. The new shot
    // must report number 3 and not an impact left from before.
    fire(3, right);
    Run(1);
    EXPECT_EQ(hits, (std::vector<std::pair<int, TargetModel*>>{{3, right}}));
}

TEST_F(WeaponEmitterViewTest, AShootersOwnShotLandsWhenItsVisualArrivesNotWhenFired) {
    auto model = BindWeapon(WeaponType::Projectile);
    fieldTarget = AddTarget({0, 3, 0}, 1000);
    std::vector<double> hpAtFire;
    // This listener reads the health while the shot is being fired, so damage dealt at that moment
    // by a listener before it would show as less than 1000.
    model->Fired.Add([&](const ShotVisual&) { hpAtFire.push_back(Value(fieldTarget->Hp())); });
    // The model fires by itself here, with no payload raised by hand. The loop ends at its first
    // shot, or after 3 s so that a model that does not fire fails the check below instead of
    // hanging.
    for (float t = 0; hpAtFire.empty() && t < 3; t += 0.01f) model->Tick(0.01f, t);
    ASSERT_EQ(hpAtFire, (std::vector<double>{1000}));
    EXPECT_DOUBLE_EQ(Value(fieldTarget->Hp()), 1000);
    Run(1);
    EXPECT_LT(Value(fieldTarget->Hp()), 1000);
}

TEST_F(WeaponEmitterViewTest, AProjectileWhosePathCrossesNoTargetDealsNothing) {
    auto model = BindWeapon(WeaponType::Projectile);
    TargetModel* aside = AddTarget({3, 3, 0});
    // The payload names no target, and the one in the field stands 3 units to the side of the
    // upward path.
    ShotVisual shot = Payload(model, WeaponType::Projectile, {0, 3, 0}, nullptr);
    int hits = 0;
    shot.pointTargetImpact = [&](TargetModel&, Vector3) { ++hits; };
    model->Fired.Raise(shot);
    Run(2);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(aside->IsBroken());
    EXPECT_TRUE(Projectiles(BurstKey(WeaponType::Projectile)).empty());
}

TEST_F(WeaponEmitterViewTest, AShotAtABrokenTargetIsDroppedWithoutMovingTheMuzzleSequence) {
    auto model = BindWeapon(WeaponType::Projectile);
    TargetModel* target = AddTarget({0, 3, 0});
    model->Fired.Raise(Payload(model, WeaponType::Projectile, {0, 3, 0}, target));
    // The muzzle changes along a sequence, so the x of the first shot serves as a mark for the
    // sequence's first step.
    const float firstMuzzleX = Projectiles(ShotKey(WeaponType::Projectile)).at(0).from.x;

    TargetModel* broken = AddTarget({1, 3, 0});
    broken->Damage(BigNumber::FromDouble(1e6));
    view->Bind(model, false, root, nullptr, nullptr, nullptr);  // starts the sequence again
    log.clear();
    model->Fired.Raise(Payload(model, WeaponType::Projectile, {1, 3, 0}, broken));
    // An empty log means that neither a projectile nor a sound or flash was scheduled.
    EXPECT_TRUE(log.empty());

    model->Fired.Raise(Payload(model, WeaponType::Projectile, {0, 3, 0}, target));
    // The dropped shot came first after the rebind. Had it used up a step, this shot would start
    // from the second muzzle position and not from the recorded one.
    EXPECT_FLOAT_EQ(Projectiles(ShotKey(WeaponType::Projectile)).at(0).from.x, firstMuzzleX);
}

TEST_F(WeaponEmitterViewTest, TheMuzzleSeedFollowsTheInstanceIdAndNeverIsZero) {
    struct Case {
        int id;
        std::uint32_t seed;
    };
    // The seeds for ids 0 and 1 differ by 747796405. Counting on in that step from 2891336453, id
    // 449710063 comes to exactly 0 in 32 bits, and there the expected seed is 1.
    for (const Case c : {Case{1, 3639132858u}, Case{0, 2891336453u}, Case{449710063, 1u}})
        EXPECT_EQ(WeaponEmitterView::MuzzleSeed(c.id), c.seed) << c.id;
}

TEST_F(WeaponEmitterViewTest, FireSoundsBelongToTheViewSoAClearUnderAnotherRootKeepsThem) {
    auto model = BindWeapon(WeaponType::Spread);
    ShotVisual shot = Payload(model, WeaponType::Spread, {0, 4, 0});
    shot.expectedHits = 3;
    model->Fired.Raise(shot);

    const auto sounds = Of(Kind::WeaponAudio);
    ASSERT_EQ(sounds.size(), 3u);
    for (const ScheduledEntry& sound : sounds) EXPECT_EQ(sound.owner, shooter);
    // The middle pellet has no delay, so its sound is no longer waiting; the two outer ones are.
    ASSERT_EQ(ProjectileSystem::ScheduledWeaponAudioCount(), 2u) << "the outer pellets' sounds wait";

    engine::GameObject& elsewhere = engine::GameObject::Create("OtherField");
    ProjectileSystem::ClearScheduledUnder(&elsewhere);
    EXPECT_EQ(ProjectileSystem::ScheduledWeaponAudioCount(), 2u);
    // The sounds belong to the shooter and not to the root itself, yet clearing the root takes
    // them too, since the clear reaches the objects below it.
    ProjectileSystem::ClearScheduledUnder(root);
    EXPECT_EQ(ProjectileSystem::ScheduledWeaponAudioCount(), 0u);
}

TEST_F(WeaponEmitterViewTest, SyncMovesTheObjectOnlyWhenItControlsTheTransform) {
    auto model = Make(PlayerWeaponSetup());
    model->Position = {2, 1, 0};
    // The second argument decides who moves the object. With false, Sync leaves it at the origin
    // although the model stands at (2, 1); with true, it takes the model's position.
    view->Bind(model, false, root, nullptr, nullptr, nullptr);
    view->Sync();
    EXPECT_EQ(shooter->GetTransform().Position(), Vector3::Zero());
    view->Bind(model, true, root, nullptr, nullptr, nullptr);
    view->Sync();
    EXPECT_EQ(shooter->GetTransform().Position(), (Vector3{2, 1, 0}));
}

TEST_F(WeaponEmitterViewTest, ATemplateCarriesTheViewAndBackInThePoolItNoLongerListens) {
    assets_.Set("Prefabs/PF_Shooter", R"({"components": [{"type": "InGamePoolItem"}, {"type": "WeaponEmitterView"}]})",
                ".json");
    engine::GameObject* pooled = InGameObjectPool::Spawn("PF_Shooter", "Shooter", {}, root);
    ASSERT_NE(pooled, nullptr);
    auto* pooledView = pooled->GetComponent<WeaponEmitterView>();
    ASSERT_NE(pooledView, nullptr);
    auto model = Make(PlayerWeaponSetup());
    pooledView->Bind(model, true, root, nullptr, nullptr, nullptr);

    // The release must also end the subscription, as the model lives on and can still fire. The
    // raise below would otherwise log a shot from an object lying in the pool.
    InGameObjectPool::Release(pooled);
    EXPECT_EQ(pooledView->Model(), nullptr);
    model->Fired.Raise(Payload(model, WeaponType::Projectile, {0, 3, 0}));
    EXPECT_TRUE(log.empty());
}

TEST_F(WeaponEmitterViewTest, InStraightModeTheShotGoesStraightUp) {
    auto model = BindWeapon(WeaponType::Projectile, true);
    model->Fired.Raise(Payload(model, WeaponType::Projectile, {2, 4, 0}));
    const auto shots = Projectiles(ShotKey(WeaponType::Projectile));
    ASSERT_EQ(shots.size(), 1u);
    // Towards the visual target (0, 4) above the origin, not the payload's (2, 4).
    EXPECT_NEAR(shots[0].to.x, 0, 0.05f);
    // The shot flies on past the visual target at y 4.
    EXPECT_GT(shots[0].to.y, 4);
    EXPECT_EQ(shots[0].config.ArcHeight, 0);
}

}  // namespace
}  // namespace quorbit
