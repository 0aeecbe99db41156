/*
 * Fires spread, pierce, explosion and missile payloads and checks the projectiles they schedule
 * and the targets they reach. A weapon is bound to a companion model, a payload is filled in, and
 * raising it on the model's Fired event makes the emitter log its entries at once. Impacts come
 * later, while Run moves the fixture's clock, so checks placed before Run see the launch plan and
 * checks after it see landings. Launch entries are found by the weapon's shot key and impact
 * effects by its burst key.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "EmitterFixture.h"
#include "projectiles/WeaponShotVisualGeometry.h"

namespace quorbit {
namespace {

using engine::Vector3;

class WeaponEmitterPatternsTest : public EmitterFixture {
protected:
    // Targets in a column straight above the shooter, one unit apart from y 1.
    std::vector<TargetModel*> Column(int count) {
        std::vector<TargetModel*> targets;
        // Index order is distance order: Column(4) stands at y 1, 2, 3 and 4, so targets[0] is the
        // first that a line from the origin reaches. The pierce and explosion tests compare
        // landings against that order.
        for (int i = 0; i < count; ++i) targets.push_back(AddTarget({0, 1.f + static_cast<float>(i), 0}, 1000, 0.2f));
        return targets;
    }
};

TEST_F(WeaponEmitterPatternsTest, TheSpreadsMiddlePelletLeavesFirstAndTheOuterOnesLater) {
    auto model = BindWeapon(WeaponType::Spread);
    ShotVisual shot = Payload(model, WeaponType::Spread, {0, 4, 0});
    // Three expected hits become three pellets, with index 1 in the middle and 0 and 2 outside.
    shot.expectedHits = 3;
    model->Fired.Raise(shot);

    const float full = ProjectileConfig::ForWeaponShot(WeaponType::Spread, WeaponGrade::B).Duration;
    const auto pellets = Projectiles(ShotKey(WeaponType::Spread));
    ASSERT_EQ(pellets.size(), 3u);
    EXPECT_EQ(pellets[1].delay, 0);
    EXPECT_FLOAT_EQ(pellets[1].config.Duration, full);
    EXPECT_NEAR(pellets[1].to.x, 0, 0.05f) << "the middle pellet goes along the aim";
    // An outer pellet starts 0.015 s late and flies 0.015 s shorter, so delay plus duration equals
    // the middle pellet's full duration and all three arrive together.
    for (int side : {0, 2}) {
        EXPECT_FLOAT_EQ(pellets[static_cast<std::size_t>(side)].delay, 0.015f) << side;
        EXPECT_FLOAT_EQ(pellets[static_cast<std::size_t>(side)].config.Duration, full - 0.015f) << side;
    }
    // The product is negative just when the two x values have opposite signs, so the check does
    // not care which side index 0 takes.
    EXPECT_LT(pellets[0].to.x * pellets[2].to.x, 0) << "the outer pellets fan out to both sides";
}

TEST_F(WeaponEmitterPatternsTest, WithoutAnIndexedImpactPelletZeroDealsTheFullHitAndTheOthersLess) {
    auto model = BindWeapon(WeaponType::Spread);
    ShotVisual shot = Payload(model, WeaponType::Spread, {0, 4, 0});
    shot.expectedHits = 3;
    shot.chainDamage = BigNumber::FromDouble(100);
    model->Fired.Raise(shot);
    // One target on each pellet's line, 3 units out.
    std::vector<TargetModel*> targets;
    // The pellets are already scheduled here, and their order gives targets[i] the line of pellet
    // i. Targets added after the shot still get hit, because crossings are found during the
    // flight.
    for (const ScheduledEntry& pellet : Projectiles(ShotKey(WeaponType::Spread))) {
        const Vector3 dir = (pellet.to - pellet.from).Normalized();
        targets.push_back(AddTarget(pellet.from + dir * 3, 1000, 0.1f));
    }
    Run(1);
    ASSERT_EQ(targets.size(), 3u);
    // Of the 100 chain damage, pellet 0 deals all, 1000 - 100 = 900, and the other two deal 80
    // each, 1000 - 80 = 920. The tolerance leaves room for rounding in the reduced share.
    EXPECT_DOUBLE_EQ(Value(targets[0]->Hp()), 900);
    EXPECT_NEAR(Value(targets[1]->Hp()), 920, 1e-3);
    EXPECT_NEAR(Value(targets[2]->Hp()), 920, 1e-3);
    EXPECT_EQ(Projectiles(BurstKey(WeaponType::Spread)).size(), 3u);
}

TEST_F(WeaponEmitterPatternsTest, ASinglePelletUsesTheMuzzleOnlyWithoutOwnOrigins) {
    auto model = BindWeapon(WeaponType::Spread);
    const std::vector<Vector3> origins{{1, 0, 0}};
    for (const bool ownOrigins : {false, true}) {
        // Without this the second pass would also count the first pass's pellet and the size check
        // would fail.
        log.clear();
        ShotVisual shot = Payload(model, WeaponType::Spread, {0, 4, 0});
        shot.expectedHits = 1;
        if (ownOrigins) shot.chainOrigins = origins;
        model->Fired.Raise(shot);
        const auto pellets = Projectiles(ShotKey(WeaponType::Spread));
        ASSERT_EQ(pellets.size(), 1u);
        if (ownOrigins)
            EXPECT_EQ(pellets[0].from, origins[0]);
        else
            EXPECT_NEAR(pellets[0].from.y, WeaponShotVisualGeometry::MuzzleForwardOffset, 1e-4f);
    }
}

TEST_F(WeaponEmitterPatternsTest, APierceLineLandsOnItsFirstExpectedHitsTargets) {
    auto model = BindWeapon(WeaponType::Pierce);
    const auto targets = Column(4);
    ShotVisual shot = Payload(model, WeaponType::Pierce, {0, 2, 0});
    // Four targets stand in the line, but three hits are expected, so the one at y 4 must stay
    // untouched. The aim at y 2 does not end the line, since the target at y 3 is hit too.
    shot.expectedHits = 3;
    std::vector<TargetModel*> landed;
    shot.pointTargetImpact = [&](TargetModel& hit, Vector3) { landed.push_back(&hit); };
    model->Fired.Raise(shot);
    EXPECT_TRUE(landed.empty());
    Run(1);
    // Comparing whole vectors fixes the order as well as the set: nearest first, no target twice.
    EXPECT_EQ(landed, (std::vector<TargetModel*>{targets[0], targets[1], targets[2]}));
    EXPECT_EQ(Projectiles(BurstKey(WeaponType::Pierce)).size(), 3u);
}

TEST_F(WeaponEmitterPatternsTest, APierceSegmentImpactRunsOnceWithTheLinesEnds) {
    auto model = BindWeapon(WeaponType::Pierce);
    Column(3);
    ShotVisual shot = Payload(model, WeaponType::Pierce, {0, 2, 0});
    shot.expectedHits = 3;
    shot.collisionRadius = 0.25f;
    std::vector<std::tuple<Vector3, Vector3, float>> segments;
    // The callback takes the line as a whole, so three targets in the way must still give one
    // call.
    shot.segmentImpact = [&](Vector3 from, Vector3 to, float radius) { segments.emplace_back(from, to, radius); };
    model->Fired.Raise(shot);
    Run(1);
    ASSERT_EQ(segments.size(), 1u);
    const auto [from, to, radius] = segments[0];
    // The reported line starts at the shooter's own position, not at the offset muzzle.
    EXPECT_EQ(from, Vector3::Zero());
    EXPECT_NEAR(to.x, 0, 1e-4f);
    EXPECT_GE(to.y, WeaponShotVisualGeometry::MinShotVisualDistance);
    EXPECT_EQ(radius, 0.25f);
    // With a segment impact the projectile gets a single path hit, although the payload expects
    // three.
    EXPECT_EQ(Projectiles(ShotKey(WeaponType::Pierce)).at(0).config.MaxPathHits, 1);
}

TEST_F(WeaponEmitterPatternsTest, InStraightModeThePierceProjectileRunsVertically) {
    auto model = BindWeapon(WeaponType::Pierce, true);
    model->Fired.Raise(Payload(model, WeaponType::Pierce, {2, 3, 0}));
    const auto lines = Projectiles(ShotKey(WeaponType::Pierce));
    ASSERT_EQ(lines.size(), 1u);
    // The aim lies at x 2, so equal x values at both ends show that its sideways part is ignored.
    EXPECT_FLOAT_EQ(lines[0].to.x, lines[0].from.x);
    EXPECT_GT(lines[0].to.y, lines[0].from.y);
}

TEST_F(WeaponEmitterPatternsTest, AnExplosionCrossingTwoTargetsExplodesOnce) {
    auto model = BindWeapon(WeaponType::Explode);
    const auto targets = Column(2);
    ShotVisual shot = Payload(model, WeaponType::Explode, {0, 1, 0}, targets[0]);
    // The second target is one unit from the first, inside this radius, yet the impact callback
    // must name the first target alone.
    shot.radius = 1.2f;
    std::vector<TargetModel*> landed;
    shot.targetImpact = [&](TargetModel& hit) { landed.push_back(&hit); };
    model->Fired.Raise(shot);
    Run(1);
    EXPECT_EQ(landed, (std::vector<TargetModel*>{targets[0]}));
    const auto bursts = Projectiles(BurstKey(WeaponType::Explode));
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].from, targets[0]->AimPosition()) << "without a point impact it bursts on the target";
}

TEST_F(WeaponEmitterPatternsTest, AMissileHomesOnItsTargetAndRetargetsOnceWhenItBreaks) {
    auto model = BindWeapon(WeaponType::Missile);
    TargetModel* first = AddTarget({0, 4, 0});
    TargetModel* second = AddTarget({1.5f, 4, 0});
    ShotVisual shot = Payload(model, WeaponType::Missile, first->AimPosition(), first);
    int retargets = 0;
    shot.retarget = [&](TargetModel*) {
        ++retargets;
        return second;
    };
    std::vector<TargetModel*> landed;
    shot.pointTargetImpact = [&](TargetModel& hit, Vector3) { landed.push_back(&hit); };
    model->Fired.Raise(shot);

    // The config is copied from the launch entry, so it shows the homing setup before the target
    // breaks.
    const ProjectileConfig missile = Projectiles(ShotKey(WeaponType::Missile)).at(0).config;
    EXPECT_TRUE(missile.HomeToLiveTarget);
    EXPECT_TRUE(missile.ContinueWhenTargetLost);
    EXPECT_EQ(missile.MaxRetargets, 1);
    EXPECT_EQ(missile.LiveTarget.lock().get(), first);

    // A short run leaves the missile in flight, so that the target breaks under way and not before
    // the launch.
    Run(0.02f);
    first->Damage(BigNumber::FromDouble(1e6));
    Run(3);
    // The callback could answer again and again, so a count of one shows that the missile keeps to
    // MaxRetargets.
    EXPECT_EQ(retargets, 1);
    EXPECT_EQ(landed, (std::vector<TargetModel*>{second}));
    EXPECT_EQ(Projectiles(BurstKey(WeaponType::Missile)).size(), 1u) << "one impact burst per missile";
}

}  // namespace
}  // namespace quorbit
