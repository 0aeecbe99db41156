/*
 * Checks the weapons whose shot unfolds in stages: the laser, which charges before its beam and
 * damage, and the ricochet, whose next leg starts after the last one has landed. Raising Fired
 * schedules the first stage, and later stages are scheduled as the clock reaches them. The tests
 * therefore stop Run between two stages and look at what has happened so far. Waiting stages can
 * still be cancelled, by binding the view again or by clearing the scheduled work under the root.
 */
#include <gtest/gtest.h>

#include "EmitterFixture.h"

namespace quorbit {
namespace {

using engine::Vector3;

// A ricochet point with no target on the way to it.
constexpr Vector3 kEmptyAim{0, 3, 0};

// One tick of the fixture's clock: a moment logged in a tick is within this of its exact time.
constexpr float kTick = 0.0051f;

// The tests share one timeline: pulses at 0.06 and 0.12 s, the release at 0.18 s and the damage
// near 0.24 s. Their Run lengths are chosen to fall between these moments, so a change to the
// timing moves them too.
class WeaponEmitterLaserTest : public EmitterFixture {
protected:
    // A laser shot up the screen at a target 3 units above the shooter, through the field core.
    ShotVisual LaserAt(const std::shared_ptr<CompanionModel>& model, TargetModel* target) {
        ShotVisual shot = Payload(model, WeaponType::Laser, target->AimPosition(), target);
        shot.chainDamage = BigNumber::FromDouble(100);
        shot.beamHalfWidth = 0.5f;
        return shot;
    }
    std::vector<ScheduledEntry> Beams() const { return Projectiles("BeamPulse_"); }
};

TEST_F(WeaponEmitterLaserTest, TheBeamIsReleasedAfterTheChargeAndDamagesOnceExpanded) {
    auto model = BindWeapon(WeaponType::Laser);
    TargetModel* target = AddTarget({0, 3, 0}, 1000);
    model->Fired.Raise(LaserAt(model, target));

    std::vector<float> stages;
    // The actions are read before the clock moves, so their due times can be compared exactly. The
    // damage is not among them yet, as it is scheduled at the release.
    for (const ScheduledEntry& action : Of(Kind::Action)) stages.push_back(action.Due());
    EXPECT_EQ(stages, (std::vector<float>{0.06f, 0.12f, 0.18f})) << "two pulses, then the release";
    EXPECT_TRUE(Of(Kind::WeaponAudio).empty()) << "the laser plays no fire sound";

    // 0.235 s lies after the release at 0.18 s and just before the damage at 0.24 s, so the beam
    // exists while the target still has its full 1000.
    Run(0.235f);
    ASSERT_EQ(Beams().size(), 1u);
    const ScheduledEntry beam = Beams()[0];
    EXPECT_NEAR(beam.at, 0.18f, kTick);
    EXPECT_FLOAT_EQ(beam.config.Duration, 0.34f);
    EXPECT_EQ(beam.owner, root);
    const auto flashes = Projectiles("Muzzle_");
    // The charge effects all end at the release: 0 + 0.18, 0.06 + 0.12 and 0.12 + 0.06 s. The
    // fourth flash lasts 0.34 s, as long as the beam.
    ASSERT_EQ(flashes.size(), 4u) << "the glow, two pulses and the release flash";
    EXPECT_FLOAT_EQ(flashes[0].config.Duration, 0.18f);
    EXPECT_FLOAT_EQ(flashes[1].config.Duration, 0.12f);
    EXPECT_FLOAT_EQ(flashes[2].config.Duration, 0.06f);
    EXPECT_FLOAT_EQ(flashes[3].config.Duration, 0.34f);
    // The newest action is the damage, due 0.06 s after the release: 0.18 + 0.06 = 0.24 s.
    const auto damage = Of(Kind::Action).back();
    EXPECT_NEAR(damage.Due(), 0.24f, kTick);
    EXPECT_DOUBLE_EQ(Value(target->Hp()), 1000) << "no damage before the beam has expanded";

    // Two ticks bring the clock to about 0.245 s, which covers damage that runs up to one tick
    // late.
    Run(2 * kTick);
    EXPECT_DOUBLE_EQ(Value(target->Hp()), 900);
    EXPECT_EQ(Projectiles(BurstKey(WeaponType::Laser)).size(), 1u);
}

TEST_F(WeaponEmitterLaserTest, ARebindDuringTheChargeCancelsTheStagesNotYetRun) {
    auto model = BindWeapon(WeaponType::Laser);
    TargetModel* target = AddTarget({0, 3, 0}, 1000);
    model->Fired.Raise(LaserAt(model, target));
    // At 0.1 s the pulse of 0.06 s has run, while the pulse of 0.12 s and the release still wait.
    Run(0.1f);
    ASSERT_EQ(Projectiles("Muzzle_").size(), 2u) << "the charge glow and the first pulse";

    // Binding the same model again is enough to drop the waiting stages. The run after it goes
    // well past 0.24 s, when the damage would have come.
    view->Bind(model, false, root, nullptr, nullptr, nullptr);
    Run(0.5f);
    EXPECT_TRUE(Beams().empty());
    EXPECT_DOUBLE_EQ(Value(target->Hp()), 1000);
    EXPECT_EQ(Projectiles("Muzzle_").size(), 2u) << "no second pulse and no release flash";
}

TEST_F(WeaponEmitterLaserTest, AShooterThatMovesDuringTheChargeFiresFromItsNewPlace) {
    auto model = BindWeapon(WeaponType::Laser);
    TargetModel* target = AddTarget({0, 3, 0}, 1000);
    model->Fired.Raise(LaserAt(model, target));
    // The move comes after the shot is fired but before the release, so the beam has to read the
    // position again at 0.18 s.
    model->Position = {0, -1, 0};
    Run(0.19f);
    ASSERT_EQ(Beams().size(), 1u);
    // The beam's far end is the new start plus the beam's length up the screen.
    const ProjectileConfig beam = Beams()[0].config;
    EXPECT_NEAR(Beams()[0].from.y, -1 + beam.BeamLength, 1e-4f);
    // 0.19 + 0.06 = 0.25 s, past the damage moment.
    Run(0.06f);
    EXPECT_DOUBLE_EQ(Value(target->Hp()), 900) << "the damage line still starts where the shot was fired";
}

TEST_F(WeaponEmitterLaserTest, InStraightModeTheBeamGoesUpAndWithoutAFieldItDealsNothing) {
    auto model = BindWeapon(WeaponType::Laser, true);
    TargetModel* target = AddTarget({2, 3, 0}, 1000);
    ShotVisual shot = LaserAt(model, target);
    // The beam is still shown without a field.
    shot.targetField = nullptr;
    model->Fired.Raise(shot);
    Run(0.5f);
    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_EQ(Beams()[0].config.BeamDirection, Vector3::Up());
    EXPECT_DOUBLE_EQ(Value(target->Hp()), 1000);
}

class WeaponEmitterRicochetTest : public EmitterFixture {
protected:
    // A ricochet payload over the planned targets, with each leg's target listed.
    ShotVisual RicochetOver(const std::shared_ptr<CompanionModel>& model, const std::vector<TargetModel*>& planned,
                            int expectedHits) {
        // The payload's chain lists are views of these two vectors, so the vectors live in the
        // fixture and outlast the flight. Call this once per test: a second call would append to
        // the same lists and could move the storage under the first payload. The planned list must
        // not be empty, since its first entry becomes the main target.
        for (TargetModel* target : planned) {
            points_.push_back(target->AimPosition());
            damageTargets_.push_back(target);
        }
        ShotVisual shot = Payload(model, WeaponType::ThreeAttack, points_[0], planned[0]);
        shot.chainTargets = points_;
        shot.chainDamageTargets = damageTargets_;
        shot.expectedHits = expectedHits;
        // The landing time is kept beside the target so that a test can work out when the next leg
        // is due.
        shot.targetImpact = [this](TargetModel& hit) { landed.push_back({&hit, now}); };
        return shot;
    }

    struct Landed {
        TargetModel* target;
        float at;
        bool operator==(const Landed&) const = default;
    };
    std::vector<Landed> landed;

private:
    std::vector<Vector3> points_;
    std::vector<TargetModel*> damageTargets_;
};

TEST_F(WeaponEmitterRicochetTest, ThreePlannedLegsFollowEachImpactAfterTheBounceDelay) {
    auto model = BindWeapon(WeaponType::ThreeAttack);
    const std::vector<TargetModel*> targets{AddTarget({0, 2, 0}), AddTarget({1.5f, 3, 0}), AddTarget({-1, 4, 0})};
    model->Fired.Raise(RicochetOver(model, targets, 3));
    Run(3);

    ASSERT_EQ(landed.size(), 3u);
    const auto legs = Projectiles(ShotKey(WeaponType::ThreeAttack));
    ASSERT_EQ(legs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(landed[i].target, targets[i]) << i;
        if (i > 0) {
            // A leg is due 0.08 s after the landing before it, not at a time fixed when the shot
            // was fired: a landing at 0.30 s puts the next leg near 0.38 s.
            EXPECT_NEAR(legs[i].Due(), landed[i - 1].at + 0.08f, kTick) << i;
        }
        EXPECT_EQ(legs[i].to, targets[i]->AimPosition()) << i;
    }
    EXPECT_EQ(Of(Kind::WeaponAudio).size(), 1u) << "only the first leg sounds";
    EXPECT_EQ(Projectiles("Muzzle_").size(), 1u) << "only the first leg uses the muzzle";
    EXPECT_NE(legs[0].from, Vector3::Zero());
}

TEST_F(WeaponEmitterRicochetTest, ARetargetExtendsOnePlannedPointToTheExpectedHits) {
    auto model = BindWeapon(WeaponType::ThreeAttack);
    TargetModel* first = AddTarget({0, 2, 0});
    const std::vector<TargetModel*> next{AddTarget({1.5f, 3, 0}), AddTarget({-1, 4, 0})};
    // One point is planned but three hits are expected, so the other two legs have to come from
    // the retarget callback.
    ShotVisual shot = RicochetOver(model, {first}, 3);
    std::size_t found = 0;
    shot.retarget = [&](TargetModel*) { return found < next.size() ? next[found++] : nullptr; };
    model->Fired.Raise(shot);
    Run(3);

    ASSERT_EQ(landed.size(), 3u);
    EXPECT_EQ(landed[1].target, next[0]);
    EXPECT_EQ(landed[2].target, next[1]);
    EXPECT_EQ(Projectiles(ShotKey(WeaponType::ThreeAttack)).size(), 3u);
    EXPECT_EQ(found, 2u) << "the chain ends at the expected hits";
}

TEST_F(WeaponEmitterRicochetTest, WithAContinuationAFirstLegThatCrossesNothingEndsTheChain) {
    auto model = BindWeapon(WeaponType::ThreeAttack);
    TargetModel* aside = AddTarget({3, 2, 0});
    ShotVisual shot = RicochetOver(model, {aside}, 3);
    // Replaces the planned point with an empty one, so the leg flies up past the target standing
    // at x 3. The constant has static storage, so the view of it stays valid during the flight.
    shot.chainTargets = std::span<const Vector3>(&kEmptyAim, 1);
    int continued = 0;
    // The continuation offers a further point, so a call to it would show in the counter and could
    // add a second projectile.
    shot.ricochetContinuation = [&](TargetModel&, Vector3, int) {
        ++continued;
        return std::vector<Vector3>{{0, 4, 0}};
    };
    model->Fired.Raise(shot);
    Run(2);
    EXPECT_TRUE(landed.empty()) << "its arrival lands nothing";
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(Projectiles(ShotKey(WeaponType::ThreeAttack)).size(), 1u);
}

TEST_F(WeaponEmitterRicochetTest, ClearingTheSpawnParentsWorkEndsTheChain) {
    auto model = BindWeapon(WeaponType::ThreeAttack);
    const std::vector<TargetModel*> targets{AddTarget({0, 2, 0}), AddTarget({1.5f, 3, 0})};
    model->Fired.Raise(RicochetOver(model, targets, 2));
    while (landed.empty() && now < 2) Run(0.005f);
    // The loop above stops within one step of the first landing, well inside the 0.08 s bounce
    // delay, so the second leg is still waiting when the work under the root is cleared.
    ProjectileSystem::ClearScheduledUnder(root);
    Run(1);
    EXPECT_EQ(landed.size(), 1u);
}

}  // namespace
}  // namespace quorbit
