/*
 * Checks the life of a single projectile: how long it flies and on what path, what it hits on the
 * way, what happens on completion and when it goes back to the pool. A test builds a config, fires
 * it, ticks the projectile system by hand and reads the position, the state and the callbacks that
 * ran. Completion comes first, then a linger in which the shot is pending release, then the return
 * to the pool. Ending early through a path hit, a lost target or a forced release skips the
 * completion callbacks.
 */
#include "projectiles/Projectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ProjectileFixture.h"
#include "presentation/InGameObjectPool.h"
#include "projectiles/ProjectileSystem.h"
#include "projectiles/visuals/ProjectileVfx.h"
#include "support/ExpectVector.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// The test shares ownership of the target, so it can still compare and damage it while the
// projectile refers to it.
std::shared_ptr<TargetModel> Target(Vector3 position, int hp = 10) {
    return std::make_shared<TargetModel>(BigNumber::FromDouble(hp), position);
}

class ProjectileTest : public testing_support::ProjectileFixture {};

struct FlightTimeCase {
    float speed;
    float distance;
    float duration;
    float minDuration;
    float expected;
};

class ProjectileFlightTimeTest : public ProjectileTest, public testing::WithParamInterface<FlightTimeCase> {};

// With a speed the time is distance over speed, with Duration as a lower bound; without one it is
// Duration itself. MinDuration and 0.01 bound it from below and 3 s from above.
TEST_P(ProjectileFlightTimeTest, TheFlightTimeFollowsTheSpeedWithinItsBounds) {
    const FlightTimeCase c = GetParam();
    ProjectileConfig config = Shot(c.speed, c.duration);
    config.MinDuration = c.minDuration;

    Projectile* projectile = Fire(config, {0, c.distance});

    ASSERT_NE(projectile, nullptr);
    EXPECT_NEAR(projectile->FlightDuration(), c.expected, 1e-5f);
}

// In order: 9 / 18 = 0.5; 90 / 18 = 5 is cut to 3; 1 / 18 is about 0.06 and raised to the Duration
// of 0.18. At speed 0 the Duration of 0.7 holds, 5 is cut to 3, and 0 becomes 0.01 so that the
// flight time is never zero.
INSTANTIATE_TEST_SUITE_P(Flights, ProjectileFlightTimeTest,
                         testing::Values(FlightTimeCase{18, 9, 0.18f, 0.12f, 0.5f},
                                         FlightTimeCase{18, 90, 0.18f, 0.12f, 3},
                                         FlightTimeCase{18, 1, 0.18f, 0.12f, 0.18f},
                                         FlightTimeCase{0, 9, 0.7f, 0.12f, 0.7f},
                                         FlightTimeCase{0, 9, 5, 0.12f, 3},
                                         FlightTimeCase{0, 9, 0, 0, 0.01f},
                                         // The lower bound wins over the cap.
                                         FlightTimeCase{0, 9, 0.2f, 4, 4}));

TEST_F(ProjectileTest, AnArcedShotIsHalfAUnitLeftOfItsLineAtMidFlightAndBackOnItAtTheEnd) {
    ProjectileConfig config = Shot(0, 1);
    config.ArcHeight = 0.5f;
    Projectile* projectile = Fire(config, {0, 10});

    ProjectileSystem::Tick(0.5f, 1);
    // Flying upwards, left is the negative x side, and the whole arc height is reached halfway.
    ExpectNear(projectile->GetTransform().Position(), {-0.5f, 5});
    ProjectileSystem::Tick(0.5f, 1);
    ExpectNear(projectile->GetTransform().Position(), {0, 10});
    EXPECT_TRUE(projectile->IsReleasePending());
}

// The system holds a flying shot's pose local to its parent: however the parent stands, or moves between ticks,
// the shot keeps to its world line.
TEST_F(ProjectileTest, AFlyingShotKeepsToItsWorldLineUnderAParentMovedTurnedOrScaledBetweenTicks) {
    struct Case {
        const char* what;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };
    const Case cases[] = {
        {"moved only", engine::Quaternion::Identity(), engine::Vector3::One()},
        {"turned", engine::Quaternion::Euler(0, 0, 30), engine::Vector3::One()},
        {"scaled", engine::Quaternion::Identity(), {2, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stage is off the origin, and turned or scaled where the case says so, before the
        // shot is fired, so the world line must already be converted correctly at launch.
        engine::GameObject& stage = engine::GameObject::Create("Stage");
        stage.GetTransform().SetLocalPosition({1, -2, 0});
        stage.GetTransform().SetLocalRotation(c.rotation);
        stage.GetTransform().SetLocalScale(c.scale);
        engine::GameObject& other = engine::GameObject::Create("Other");
        other.GetTransform().SetLocalPosition({-4, 0, 0});
        Projectile* first = Fire(Shot(0, 1), {0, 10}, &stage);
        // A second shot under another parent shows that the pose worked out for one parent is not
        // used for the other.
        Projectile* second = Fire(Shot(0, 1), {10, 0}, &other);

        ProjectileSystem::Tick(0.25f, 1);
        // Moving the parent carries its child along at once; the next tick has to bring the shot
        // back to its world line.
        stage.GetTransform().SetPosition({4, 3, 0});
        ProjectileSystem::Tick(0.25f, 1);
        // Half of the flight of one second over 10 units.
        ExpectNear(first->GetTransform().Position(), {0, 5});
        ProjectileSystem::Tick(0.25f, 1);
        ExpectNear(second->GetTransform().Position(), {7.5f, 0});
        ProjectileSystem::Tick(0.25f, 1);
        ExpectNear(first->GetTransform().Position(), {0, 10});
        // The shots are still lingering at this point, and clearing them lets the next case start
        // with an empty system.
        ProjectileSystem::ClearUnder(&stage);
        ProjectileSystem::ClearUnder(&other);
    }
}

struct LingerCase {
    float linger;
    float trail;
    bool continuousBeam;
    float expected;
};

class ProjectileLingerTest : public ProjectileTest, public testing::WithParamInterface<LingerCase> {};

TEST_P(ProjectileLingerTest, ACompletedProjectileLingersBeforeItGoesBackToThePool) {
    const LingerCase c = GetParam();
    ProjectileConfig config = Shot(0, 0.1f);
    config.LingerTime = c.linger;
    config.TrailTime = c.trail;
    config.ContinuousBeam = c.continuousBeam;
    Projectile* projectile = Fire(config, {0, 1});
    // The flight lasts 0.1 s, so this one tick completes it and the linger starts from here.
    ProjectileSystem::Tick(0.1f, 1);
    ASSERT_TRUE(projectile->IsReleasePending());

    // Stops 5 ms short of the expected end; the next tick of 10 ms goes past it.
    ProjectileSystem::Tick(c.expected - 0.005f, 1);
    EXPECT_TRUE(projectile->GetGameObject().ActiveSelf());
    ProjectileSystem::Tick(0.01f, 1);
    EXPECT_FALSE(projectile->GetGameObject().ActiveSelf());
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 0u);
    EXPECT_EQ(InGameObjectPool::Stats("Shot_Test").Available, 1);
}

// The linger is the longer of LingerTime and TrailTime + 0.18: 0.38 + 0.18 = 0.56 beats 0.5, while
// 0.1 + 0.18 = 0.28 loses to 0.7. A continuous beam ignores both and goes after 0.01 s.
INSTANTIATE_TEST_SUITE_P(Lingers, ProjectileLingerTest,
                         testing::Values(LingerCase{0.5f, 0.38f, false, 0.56f}, LingerCase{0.7f, 0.1f, false, 0.7f},
                                         LingerCase{0.5f, 0.38f, true, 0.01f}));

// Targets standing on the line x = 0 at the given heights; the resolver finds the first one the step crosses,
// skipping the excluded one.
struct Lane {
    // Must be listed from the lowest up, because the resolver takes the first match in list order
    // and not the nearest.
    std::vector<std::shared_ptr<TargetModel>> targets;

    // The resolver keeps a pointer to this lane, so the lane has to outlive the flights that use
    // it.
    ProjectilePathHitResolver Resolver() {
        return [this](Vector3 from, Vector3 dir, float length, float, TargetModel* excluded, TargetModel*& target,
                      Vector3& point) {
            const Vector3 to = from + dir * length;
            for (const auto& candidate : targets) {
                const float y = candidate->AimPosition().y;
                // The start of the step is left out and its end counts, so a target on the border
                // of two steps is found once: at height 2 by the step from 1 to 2 and not by the
                // one from 2 to 3. Only upward steps can match.
                if (candidate.get() != excluded && y > from.y && y <= to.y) {
                    target = candidate.get();
                    point = candidate->AimPosition();
                    return true;
                }
            }
            target = nullptr;
            return false;
        };
    }
};

TEST_F(ProjectileTest, AfterItsLastPathHitAShotFliesOnAndCompletesWithCallbacksAtItsEndpoint) {
    Lane lane{{Target({0, 2}), Target({0, 4}), Target({0, 6}), Target({0, 8})}};
    std::vector<TargetModel*> hits;
    bool completed = false;
    ProjectileConfig config = Shot(10);
    config.PathHitResolver = lane.Resolver();
    config.OnPathTargetHit = [&hits](TargetModel& target, Vector3) { hits.push_back(&target); };
    config.OnCompleteSimple = [&completed] { completed = true; };
    config.ContinueAfterPathHit = true;
    config.MaxPathHits = 3;
    // Hides the body after the third hit while the shot itself goes on to its endpoint.
    config.HideBodyAfterMaxPathHits = true;
    Projectile* projectile = Fire(config, {0, 10});

    // Ten units at 10 a second take 1 s, so the flight is over by then.
    Run(1.1f);

    // The target at 8 is crossed too, but the limit of three hits has been reached.
    EXPECT_EQ(hits, (std::vector<TargetModel*>{lane.targets[0].get(), lane.targets[1].get(), lane.targets[2].get()}));
    EXPECT_TRUE(completed);
    // The live target follows the hits and stays with the last one.
    EXPECT_EQ(projectile->LiveTarget(), lane.targets[2]);
    EXPECT_FALSE(projectile->GetGameObject().GetComponent<engine::SpriteRenderer>()->Enabled());
}

TEST_F(ProjectileTest, APathHitWithoutContinuingCompletesWithoutCallbacksWhereTheTargetStands) {
    Lane lane{{Target({0, 2})}};
    bool completed = false;
    ProjectileConfig config = Shot(10);
    config.PathHitResolver = lane.Resolver();
    config.OnCompleteSimple = [&completed] { completed = true; };
    Projectile* projectile = Fire(config, {0, 10});

    // The target is reached after 0.2 s; the remaining time shows that the stopped shot stays
    // where it is.
    Run(0.3f, 0.1f);

    EXPECT_FALSE(completed);
    EXPECT_TRUE(projectile->IsReleasePending());
    ExpectNear(projectile->GetTransform().Position(), {0, 2});
}

struct CapsuleCase {
    const char* clip;  // the baked clip's only frame; none for no clip
    float stopsAt;     // where the body's centre stands when it hits the target at y 2
};

class ProjectileCapsuleTest : public ProjectileTest, public testing::WithParamInterface<CapsuleCase> {};

// The capsule reaches Forward / HalfWidth hit radii ahead of the centre: 0.4 / 0.1 × 0.12 = 0.48.
TEST_P(ProjectileCapsuleTest, TheBodysLeadingEdgeStopsAtTheTarget) {
    const CapsuleCase c = GetParam();
    const std::string effect = "Prefabs/VFX/SpaceShooter/P1/Test/pref_Test_Projectile";
    // The baked clip is found by the effect's path under BakedVFX/, so without this asset the shot
    // has no capsule and tests with its centre.
    if (c.clip)
        Asset("BakedVFX/" + effect, std::string(R"({"_bakeVersion": 11, "_frameRate": 30, "_duration": 0.5,
            "_frames": [{"_collision": )") + c.clip + "}]}");
    Lane lane{{Target({0, 2})}};
    ProjectileConfig config = Shot(10);
    config.ExternalVfxPath = effect;
    config.HitRadius = 0.12f;
    config.PathHitResolver = lane.Resolver();
    Projectile* projectile = Fire(config, {0, 10});

    // With a reach of 0.48 the leading edge covers 0.48 to 1.48 in the first step and 1.48 to 2.48
    // in the second, where it meets the target at 2. The centre is then set 0.48 behind it.
    Run(0.2f, 0.1f);

    ExpectNear(projectile->GetTransform().Position(), {0, c.stopsAt});
}

// Only a valid capsule with a forward part holds the centre back, to 2 - 0.48 = 1.52. The length
// behind the centre plays no part, and an invalid capsule counts as none.
INSTANTIATE_TEST_SUITE_P(
    Clips, ProjectileCapsuleTest,
    testing::Values(CapsuleCase{R"({"_valid": true, "_back": 0.4, "_forward": 0.4, "_halfWidth": 0.1})", 1.52f},
                    CapsuleCase{R"({"_valid": true, "_back": 0.9, "_forward": 0, "_halfWidth": 0.1})", 2},
                    CapsuleCase{R"({"_valid": false, "_forward": 0.4, "_halfWidth": 0.1})", 2},
                    CapsuleCase{nullptr, 2}));

TEST_F(ProjectileTest, AHomingShotTurnsAtItsRateAndRetargetsOnceBeforeItFliesOffWithoutDamage) {
    auto first = Target({10, 0});
    auto second = Target({-10, 10});
    int retargets = 0;
    bool completed = false;
    ProjectileConfig config = Shot(10);
    config.HomeToLiveTarget = true;
    config.HomingTurnRateDegrees = 90;
    config.LiveTarget = first;
    config.DamageTarget = first;
    config.DamageAmount = BigNumber::FromDouble(1);
    config.MaxRetargets = 1;
    // Returns the same replacement whenever asked, so it is MaxRetargets that stops a second
    // change.
    config.Retarget = [&](TargetModel*) {
        ++retargets;
        return second.get();
    };
    config.OnCompleteSimple = [&completed] { completed = true; };
    Projectile* projectile = Fire(config, {0, 10});  // launched upwards, the target to the right

    ProjectileSystem::Tick(0.1f, 1);
    const Vector3 step = projectile->GetTransform().Position();
    // The angle is measured from straight up towards the right: 90 degrees a second over 0.1 s
    // make 9.
    EXPECT_NEAR(std::atan2(step.x, step.y) * 180 / 3.14159265f, 9, 1e-3f);
    EXPECT_NEAR(step.Magnitude(), 1, 1e-4f);

    // The whole 10 hit points go at once, which breaks the target and makes the next tick look for
    // another.
    first->Damage(BigNumber::FromDouble(10));
    ProjectileSystem::Tick(0.1f, 1);
    EXPECT_EQ(retargets, 1);
    EXPECT_EQ(projectile->LiveTarget(), second);
    // The one retarget is used up, so losing this target leaves the shot flying on along its
    // heading.
    second->Damage(BigNumber::FromDouble(10));
    ProjectileSystem::Tick(0.1f, 1);
    EXPECT_TRUE(projectile->HasContinuedPastLostTarget());
    // Long enough for the shot to end its flight, which must not run the completion callback.
    Run(3);

    EXPECT_EQ(retargets, 1);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(first->IsBroken());
    EXPECT_TRUE(second->IsBroken());
}

TEST_F(ProjectileTest, AHomingShotThatMayNotRetargetFliesOnPastTheScreenAlongItsHeading) {
    auto target = Target({0, 10});
    bool completed = false;
    ProjectileConfig config = Shot(10);
    config.HomeToLiveTarget = true;
    config.LiveTarget = target;
    config.DamageTarget = target;
    config.DamageAmount = BigNumber::FromDouble(5);
    config.OnCompleteSimple = [&completed] { completed = true; };
    Projectile* projectile = Fire(config, {0, 10});
    ProjectileSystem::Tick(0.1f, 1);

    // The config has no Retarget, so the next tick has nothing to turn to and sets up the leg past
    // the screen.
    target->Damage(BigNumber::FromDouble(10));
    ProjectileSystem::Tick(0.02f, 1);
    EXPECT_TRUE(projectile->HasContinuedPastLostTarget());
    // The new leg starts at height 1, where the first tick left the shot, and is 5.2 units long,
    // which takes 0.52 s at 10 units a second.
    EXPECT_NEAR(projectile->FlightDuration(), 0.52f, 1e-5f);
    Run(0.52f);

    EXPECT_TRUE(projectile->IsReleasePending());
    ExpectNear(projectile->GetTransform().Position(), {0, 1 + 5.2f});
    EXPECT_FALSE(completed);
}

TEST_F(ProjectileTest, ACompletedShotDamagesItsTargetThenRunsItsCallbacks) {
    auto target = Target({0, 2}, 10);
    std::vector<bool> damagedWhenCalled;
    ProjectileConfig config = Shot(10);
    config.DamageTarget = target;
    config.DamageAmount = BigNumber::FromDouble(3);
    // Starts at 10 hit points and loses 3, so 7 means that the damage was dealt exactly once
    // before the callback.
    const auto damaged = [&] { return target->Hp().Equals(BigNumber::FromDouble(7)); };
    config.OnCompleteSimple = [&] { damagedWhenCalled.push_back(damaged()); };
    // By the time of this callback the projectile no longer counts as launched.
    config.OnComplete = [&](Projectile& done) { damagedWhenCalled.push_back(damaged() && !done.IsLaunched()); };
    Fire(config, {0, 2});

    Run(0.3f);

    // Both kinds of completion callback run when both are set; an entry missing from the list
    // would fail here as well.
    EXPECT_EQ(damagedWhenCalled, (std::vector<bool>{true, true}));
}

TEST_F(ProjectileTest, ACallbackThatReleasesItsProjectileEndsTheTick) {
    Lane lane{{Target({0, 2}), Target({0, 4})}};
    int hits = 0;
    ProjectileConfig config = Shot(10);
    config.PathHitResolver = lane.Resolver();
    config.ContinueAfterPathHit = true;
    // Declared ahead of the callback, which captures it by reference, and filled in by Fire below.
    // The callback reads it only during a later tick.
    Projectile* projectile = nullptr;
    config.OnPathTargetHit = [&](TargetModel&, Vector3) {
        ++hits;
        projectile->ForceRelease();
    };
    projectile = Fire(config, {0, 10});

    Run(1);

    // The second target at 4 lies on the path and hits are allowed to go on, so a single hit shows
    // that the release ended the flight.
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(projectile->GetGameObject().ActiveSelf());
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 0u);
}

TEST_F(ProjectileTest, AShotFollowingItsParentStaysAndCompletesWhenItsTimeIsUp) {
    engine::GameObject& muzzle = engine::GameObject::Create("Muzzle");
    bool completed = false;
    ProjectileConfig config = Shot(0, 0.5f);
    config.FollowParent = true;
    config.OnCompleteSimple = [&completed] { completed = true; };
    Projectile* projectile = Fire(config, {0, 10}, &muzzle, {1, 1});

    // Carries the shot from (1, 1) to (4, 1). Its endpoint of (0, 10) is not flown to while it
    // follows the parent.
    muzzle.GetTransform().SetPosition({3, 0});
    Run(0.48f);
    EXPECT_FALSE(completed);
    // Brings the total to the Duration of 0.5 s, which alone ends this shot.
    ProjectileSystem::Tick(0.02f, 1);

    EXPECT_TRUE(completed);
    ExpectNear(projectile->GetTransform().Position(), {4, 1});
}

TEST_F(ProjectileTest, ForceReleaseSendsItBackAtOnceWithoutCallbacks) {
    bool completed = false;
    ProjectileConfig config = Shot();
    config.OnCompleteSimple = [&completed] { completed = true; };
    Projectile* projectile = Fire(config, {0, 10});

    projectile->ForceRelease();

    EXPECT_FALSE(completed);
    EXPECT_FALSE(projectile->GetGameObject().ActiveSelf());
    // The release also empties the stored callback, so a pooled projectile keeps no hold on what
    // the callback captured.
    EXPECT_FALSE(projectile->Config().OnCompleteSimple);
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 0u);
}

TEST_F(ProjectileTest, ATemplateWithoutTheProjectileFiresNothing) {
    // Replaces the shipped template with one that has a sprite and nothing else.
    PooledTemplate("PF_Projectile", R"({"type": "SpriteRenderer"})");

    EXPECT_EQ(Fire(Shot(), {0, 5}), nullptr);
    EXPECT_TRUE(log.Contains("[Projectile] PF_Projectile is missing Projectile component."));
    // The spawned instance goes back to the pool and does not stay out as an object nobody owns.
    EXPECT_EQ(InGameObjectPool::Stats("Shot_Test").Available, 1);
}

TEST_F(ProjectileTest, AProjectileWithoutItsVisualIsReportedAndStillFlies) {
    // The projectile is there but its visual is not: the absence is logged once fired, and the
    // flight must not depend on the visual.
    PooledTemplate("PF_Projectile", R"({"type": "SpriteRenderer"}, {"type": "Projectile"})");

    Projectile* bare = Fire(Shot(), {0, 5});
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.Contains("[Projectile] PF_Projectile is missing ProjectileVfx component."));
    Run(0.2f);
    EXPECT_GT(bare->GetTransform().Position().y, 0);
}

}  // namespace
}  // namespace quorbit
