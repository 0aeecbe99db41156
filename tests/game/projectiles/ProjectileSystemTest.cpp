/*
 * Checks the system that holds the projectiles in flight and the delayed actions, shots and
 * releases, and moves them on with each Tick. Most of the tests put work in, tick by hand and then
 * read the counts, the pool's statistics, the positions or the list of actions that ran. Both
 * kinds of entries are walked from the last added to the first, and several tests depend on that
 * order to change the lists in the middle of a walk. Destroying an object only marks it until the
 * next Frame frees it, so tests can still read its last position.
 */
#include "projectiles/ProjectileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectileFixture.h"
#include "engine/scene/SceneGraph.h"
#include "presentation/InGameObjectPool.h"

namespace quorbit {
namespace {

using engine::GameObject;

class ProjectileSystemTest : public testing_support::ProjectileFixture {
protected:
    // The base is set up before the token template is registered, and the template is there for
    // the tests that release a plain pooled object.
    void SetUp() override {
        ProjectileFixture::SetUp();
        PooledTemplate("PF_Token");
    }
    // A pooled object that is no projectile, so it shows what a scheduled release does without any
    // flight involved.
    static GameObject* Token() { return InGameObjectPool::Spawn("PF_Token", "Token", {}, nullptr); }
    // An action that appends its name to the ran list.
    auto Note(std::string name) {
        // The name is copied because the action runs after this call has returned. The list is
        // reached through the fixture, so the action must not run once the test is over.
        return [this, name] { ran.push_back(name); };
    }

    // Holds the names in the order they ran, so a comparison checks order, omissions and repeats
    // at once.
    std::vector<std::string> ran;
};

struct DueCase {
    float delay;
    float dt;
    int tick;  // the tick on which the entry runs
};

class ProjectileSystemDueTest : public ProjectileSystemTest, public testing::WithParamInterface<DueCase> {};

TEST_P(ProjectileSystemDueTest, AnEntryRunsInTheTickItsDelayWouldReachZero) {
    const DueCase c = GetParam();
    ProjectileSystem::ScheduleAction(Note("due"), nullptr, c.delay);
    for (int tick = 1; tick < c.tick; ++tick) {
        ProjectileSystem::Tick(c.dt, 1);
        EXPECT_TRUE(ran.empty()) << "tick " << tick;
    }
    ProjectileSystem::Tick(c.dt, 1);
    EXPECT_EQ(ran.size(), 1u);
    // One more tick shows that the entry was removed when it ran and does not run twice.
    ProjectileSystem::Tick(c.dt, 1);
    EXPECT_EQ(ran.size(), 1u);
}

// A delay of 0.05 at 0.02 a tick leaves 0.03, then 0.01, and falls below zero on tick 3. A delay
// of 0.04 reaches exactly zero on tick 2 and counts as due there, so no further tick is waited
// for.
INSTANTIATE_TEST_SUITE_P(Delays, ProjectileSystemDueTest,
                         testing::Values(DueCase{0.05f, 0.02f, 3}, DueCase{0.005f, 0.02f, 1},
                                         DueCase{0.02f, 0.02f, 1}, DueCase{0.04f, 0.02f, 2},
                                         DueCase{0.5f, 0.125f, 4}));

TEST_F(ProjectileSystemTest, NoDelayRunsAtOnceAndKeepsNothing) {
    GameObject* token = Token();
    // A negative delay is treated like zero and is not kept as an overdue entry.
    for (const float delay : {0.0f, -1.0f}) {
        ProjectileSystem::ScheduleAction(Note("now"), nullptr, delay);
        ProjectileSystem::Schedule(Shot(), {}, {0, 5}, nullptr, delay);
    }
    ProjectileSystem::ScheduleRelease(token, nullptr, 0);

    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(ProjectileSystem::ScheduledCount(), 0u);
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 2u);
    EXPECT_FALSE(token->ActiveSelf());
    // The load is the two flights alone, since nothing was left scheduled.
    EXPECT_EQ(ProjectileSystem::VisualLoadCount(), 2u);
}

TEST_F(ProjectileSystemTest, EntriesOfOneDelayRunInOneTickTheLaterAddedFirst) {
    ProjectileSystem::ScheduleAction(Note("first"), nullptr, 0.05f);
    ProjectileSystem::ScheduleAction(Note("second"), nullptr, 0.05f);
    ProjectileSystem::ScheduleAction(Note("later"), nullptr, 0.1f);

    Run(0.06f);

    // Both delays of 0.05 run out in the same tick, and the backward walk meets the second entry
    // first. The entry of 0.1 still has time left after 0.06.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
}

TEST_F(ProjectileSystemTest, WorkAddedDuringATickWaitsForTheNextTick) {
    ProjectileSystem::ScheduleAction(
        [this] {
            ran.push_back("outer");
            // The inner delay of 0.001 is shorter than a tick of 0.02, so the inner action would
            // run at once if the walk took in entries added while it is under way.
            ProjectileSystem::ScheduleAction(Note("inner"), nullptr, 0.001f);
        },
        nullptr, 0.01f);

    ProjectileSystem::Tick(0.02f, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    ProjectileSystem::Tick(0.02f, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ProjectileSystemTest, AReleaseDuringTheWalkDropsTheWorkOfTheReleasedObjectAndTheRestRuns) {
    GameObject& stage = GameObject::Create("Stage");
    GameObject* token = Token();
    ProjectileSystem::ScheduleAction(Note("stage"), &stage, 0.01f);
    ProjectileSystem::ScheduleAction(Note("token"), token, 0.01f);
    ProjectileSystem::ScheduleAction(Note("token later"), token, 0.5f);
    // Added last and so run first: its release drops both entries of the token, the one due in
    // this very tick and the one due at 0.5. The walk then has to go on correctly over a list that
    // has just lost entries, and reach the stage's action.
    ProjectileSystem::ScheduleAction(
        [this, token] {
            ran.push_back("release");
            InGameObjectPool::Release(token);
        },
        &stage, 0.01f);

    ProjectileSystem::Tick(0.02f, 1);
    // Runs past 0.5 s, when the token's later action would have shown up had it been kept.
    Run(1);

    EXPECT_EQ(ran, (std::vector<std::string>{"release", "stage"}));
    EXPECT_EQ(ProjectileSystem::VisualLoadCount(), 0u);
}

// Three reasons drop an entry here: its owner lies under the root, it has no owner, or its owner
// has been destroyed. The delayed shot goes with its owner, the root's child. A release is carried
// out instead of dropped, even with 5 s left, or the token would stay out of the pool.
TEST_F(ProjectileSystemTest, ClearingARootDropsItsWorkAndWorkWithoutALivingOwnerAndCarriesOutItsReleases) {
    GameObject& stage = GameObject::Create("Stage");
    GameObject& child = GameObject::Create("Shooter", &stage);
    GameObject& other = GameObject::Create("Other");
    GameObject& doomed = GameObject::Create("Doomed");
    GameObject* token = Token();
    ProjectileSystem::ScheduleAction(Note("child"), &child, 0.1f);
    ProjectileSystem::ScheduleAction(Note("other"), &other, 0.1f);
    ProjectileSystem::ScheduleAction(Note("nobody"), nullptr, 0.1f);
    ProjectileSystem::ScheduleAction(Note("doomed"), &doomed, 0.1f);
    ProjectileSystem::Schedule(Shot(), {}, {0, 5}, &child, 0.1f);
    ProjectileSystem::ScheduleRelease(token, &stage, 5);
    engine::SceneGraph::Destroy(&doomed);

    ProjectileSystem::ClearScheduledUnder(&stage);
    Run(0.2f);

    EXPECT_EQ(ran, (std::vector<std::string>{"other"}));
    EXPECT_FALSE(token->ActiveSelf());
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 0u);
}

// A clear that drops nothing must not vouch for the next: the tree, the owners' lives and the lists change.
TEST_F(ProjectileSystemTest, AClearAfterOneThatDroppedNothingDropsWorkMovedUnderAddedUnderOrOrphanedSince) {
    GameObject& stage = GameObject::Create("Stage");
    GameObject& child = GameObject::Create("Shooter", &stage);
    GameObject& mover = GameObject::Create("Mover");
    GameObject& doomed = GameObject::Create("Doomed");
    GameObject& other = GameObject::Create("Other");
    ProjectileSystem::ScheduleAction(Note("mover"), &mover, 0.1f);
    ProjectileSystem::ScheduleAction(Note("doomed"), &doomed, 0.1f);
    ProjectileSystem::ScheduleAction(Note("other"), &other, 0.1f);
    // None of the three owners is under the stage or destroyed yet, so all three entries stay.
    ProjectileSystem::ClearScheduledUnder(&stage);
    ASSERT_EQ(ProjectileSystem::VisualLoadCount(), 3u);

    ProjectileSystem::ScheduleAction(Note("child"), &child, 0.1f);
    ProjectileSystem::ClearScheduledUnder(&stage);
    // The child's entry was the fourth and is dropped again, which brings the count back to 3.
    EXPECT_EQ(ProjectileSystem::VisualLoadCount(), 3u);

    // The entry itself is unchanged; it is the owner's new place in the tree that puts it under
    // the stage at the next clear.
    mover.SetParent(&child);
    ProjectileSystem::ClearScheduledUnder(&stage);
    EXPECT_EQ(ProjectileSystem::VisualLoadCount(), 2u);

    engine::SceneGraph::Destroy(&doomed);
    ProjectileSystem::ClearScheduledUnder(&stage);
    Run(0.2f);

    EXPECT_EQ(ran, (std::vector<std::string>{"other"}));
}

// Losing its owner does not cancel an entry by itself; only a clear drops it. When it falls due
// the action still runs, and the shot is fired without a parent instead of through a dangling
// pointer.
TEST_F(ProjectileSystemTest, WorkWhoseOwnerWasDestroyedStillRunsWhenDueAndReadsItsParentAsNone) {
    GameObject& shooter = GameObject::Create("Shooter");
    ProjectileSystem::ScheduleAction(Note("orphan"), &shooter, 0.05f);
    ProjectileSystem::Schedule(Shot(), {}, {0, 5}, &shooter, 0.05f);
    engine::SceneGraph::Destroy(&shooter);
    Frame();  // the shooter is freed

    Run(0.06f);

    EXPECT_EQ(ran, (std::vector<std::string>{"orphan"}));
    ASSERT_EQ(ProjectileSystem::ActiveCount(), 1u);
    EXPECT_EQ(InGameObjectPool::Stats("Shot_Test").Active, 1);
}

TEST_F(ProjectileSystemTest, ADueReleaseReturnsItsObjectToThePool) {
    GameObject* token = Token();
    ProjectileSystem::ScheduleRelease(token, nullptr, 0.05f);

    // After 0.04 s of the 0.05 s the token is still out; the next 0.02 s pass the mark.
    Run(0.04f);
    EXPECT_TRUE(token->ActiveSelf());
    Run(0.02f);
    EXPECT_FALSE(token->ActiveSelf());
    EXPECT_EQ(InGameObjectPool::Stats("PF_Token").Available, 1);
}

TEST_F(ProjectileSystemTest, ClearUnderReleasesTheRootsAndParentlessProjectilesAndLeavesOtherRootsInFlight) {
    GameObject& stage = GameObject::Create("Stage");
    GameObject& lane = GameObject::Create("Lane", &stage);
    GameObject& arena = GameObject::Create("Arena");
    Projectile* underStage = Fire(Shot(1), {0, 10}, &lane);
    Projectile* parentless = Fire(Shot(1), {0, 10});
    Projectile* underArena = Fire(Shot(1), {0, 10}, &arena);
    ASSERT_TRUE(underStage && parentless && underArena);
    bool completed = false;
    ProjectileConfig watched = Shot(1);
    // Clearing is not completing, so this callback must stay silent.
    watched.OnCompleteSimple = [&completed] { completed = true; };
    Fire(watched, {0, 10}, &stage);

    ProjectileSystem::ClearUnder(&stage);

    // Four shots were fired. The lane's shot goes because the lane is below the stage, the watched
    // one because it is directly under it, and the parentless one because it belongs to no other
    // root.
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 1u);
    EXPECT_FALSE(underStage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parentless->GetGameObject().ActiveSelf());
    EXPECT_TRUE(underArena->IsLaunched());
    EXPECT_FALSE(completed);
    Run(0.1f);
    EXPECT_GT(underArena->GetTransform().Position().y, 0);
}

TEST_F(ProjectileSystemTest, RegisteringTwiceKeepsOneEntry) {
    Projectile* projectile = Fire(Shot(), {0, 5});
    ASSERT_NE(projectile, nullptr);

    // Fire has already registered the shot, so this is the second registration.
    ProjectileSystem::Register(*projectile);

    EXPECT_EQ(ProjectileSystem::ActiveCount(), 1u);
    ProjectileSystem::Unregister(*projectile);
    // Taking out a projectile that is not in the list does nothing.
    ProjectileSystem::Unregister(*projectile);
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 0u);
}

TEST_F(ProjectileSystemTest, ADestroyedProjectileIsDroppedAndTheOthersAreTickedOnce) {
    // Sent back to the pool in its own second tick: the last one, already ticked, moves into its place.
    ProjectileConfig brief = Shot(100, 0.01f);
    brief.LingerTime = 0;
    // The linger is the longer of LingerTime and TrailTime + 0.18, so -0.18 brings it down to zero
    // and the next tick can send the shot back.
    brief.TrailTime = -0.18f;
    Fire(brief, {0, 0.5f});
    std::vector<Projectile*> fired;
    for (int i = 0; i < 4; ++i) fired.push_back(Fire(Shot(10), {0, 10}));
    engine::SceneGraph::Destroy(&fired[1]->GetGameObject());

    ProjectileSystem::Tick(0.1f, 1);
    ProjectileSystem::Tick(0.1f, 1);

    EXPECT_EQ(ProjectileSystem::ActiveCount(), 3u);
    // Two ticks of 0.1 at 10 units a second make 2; a shot ticked twice in one walk would stand at
    // 3 and a skipped one at 1.
    for (const int i : {0, 2, 3}) EXPECT_NEAR(fired[i]->GetTransform().Position().y, 2, 1e-4f) << i;
}

TEST_F(ProjectileSystemTest, AskingToDestroyAProjectilesObjectTakesItOutAtOnceWhetherFlyingOrLingering) {
    Projectile* lingering = Fire(Shot(100, 0.01f), {0, 0.5f});
    Projectile* flying = Fire(Shot(1), {0, 10});
    ProjectileSystem::Tick(0.1f, 1);
    ASSERT_TRUE(lingering->IsReleasePending());
    ASSERT_TRUE(flying->IsLaunched());
    // Kept to show that the second of ticking below no longer moves the destroyed shot.
    const float flown = flying->GetTransform().Position().y;

    engine::SceneGraph::Destroy(&lingering->GetGameObject());
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 1u);
    engine::SceneGraph::Destroy(&flying->GetGameObject());
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 0u);
    Run(1);

    EXPECT_FLOAT_EQ(flying->GetTransform().Position().y, flown);
    // Its linger was still running when its object was destroyed; had it stayed in the list, the
    // end of the linger would have put a dying object into the pool.
    EXPECT_EQ(InGameObjectPool::Stats("Shot_Test").Available, 0) << "the lingering one is not sent to the pool";
    // Frees both destroyed objects, after which neither pointer may be read.
    Frame();
}

TEST_F(ProjectileSystemTest, AProjectileDestroyedByAnotherTicksCallbackLeavesTheWalkAndTheOthersAreTickedOnce) {
    Projectile* below = Fire(Shot(10), {0, 10});
    Projectile* doomed = Fire(Shot(10), {0, 10});
    ProjectileConfig brief = Shot(100, 0.01f);
    // The walk has ticked the last shot by now but not the doomed one, which therefore has to stay
    // at height 0. The one below must still get its tick and the last must not get a second.
    brief.OnCompleteSimple = [doomed] { engine::SceneGraph::Destroy(&doomed->GetGameObject()); };
    Fire(brief, {0, 0.5f});
    Projectile* last = Fire(Shot(10), {0, 10});

    ProjectileSystem::Tick(0.1f, 1);

    // The brief shot is still counted, as it lingers after completing.
    EXPECT_EQ(ProjectileSystem::ActiveCount(), 3u);
    for (Projectile* shot : {below, last}) EXPECT_NEAR(shot->GetTransform().Position().y, 1, 1e-4f);
    EXPECT_NEAR(doomed->GetTransform().Position().y, 0, 1e-4f);
}

// Here the projectiles are not destroyed one by one but go with their parent, and the list must
// hold no pointer to them by the time it is ticked.
TEST_F(ProjectileSystemTest, ProjectilesFreedWithTheirParentLeaveTheActiveList) {
    GameObject& stage = GameObject::Create("Stage");
    Projectile* survivor = Fire(Shot(10), {0, 10});
    for (int i = 0; i < 3; ++i) Fire(Shot(10), {0, 10}, &stage);
    engine::SceneGraph::Destroy(&stage);
    Frame();  // the stage and its projectiles are freed

    ProjectileSystem::Tick(0.1f, 1);

    EXPECT_EQ(ProjectileSystem::ActiveCount(), 1u);
    EXPECT_NEAR(survivor->GetTransform().Position().y, 1, 1e-4f);
}

TEST_F(ProjectileSystemTest, ACallbackThatFiresManyProjectilesMidTickLeavesEveryFlightIntact) {
    // Enough new shots to move the active entries while the completing one and those below it are ticked.
    std::vector<Projectile*> fired;
    ProjectileConfig brief = Shot(100, 0.01f);
    brief.OnCompleteSimple = [&fired] {
        // Each shot starts at (5, 0) and flies straight up to (5, 10), so its height alone tells
        // how often it was ticked.
        for (int i = 0; i < 64; ++i) fired.push_back(Fire(Shot(10), {5, 10}, nullptr, {5, 0}));
    };
    Projectile* below = Fire(Shot(10), {0, 10});
    Projectile* completing = Fire(brief, {0, 0.5f});

    ProjectileSystem::Tick(0.1f, 1);

    EXPECT_TRUE(completing->IsReleasePending());
    EXPECT_NEAR(below->GetTransform().Position().y, 1, 1e-4f);
    // The 64 new shots, the one below and the completing one, which still lingers.
    ASSERT_EQ(ProjectileSystem::ActiveCount(), 66u);
    ProjectileSystem::Tick(0.1f, 1);
    // A height of 1 after two ticks shows that the new shots were not moved in the tick that fired
    // them.
    for (Projectile* shot : fired) EXPECT_NEAR(shot->GetTransform().Position().y, 1, 1e-4f);
    EXPECT_NEAR(below->GetTransform().Position().y, 2, 1e-4f);
}

TEST_F(ProjectileSystemTest, AProjectileMovedDownByAnotherTicksReleaseIsNotTickedAgain) {
    Projectile* below = Fire(Shot(10), {0, 10});
    ProjectileConfig brief = Shot(100, 0.01f);
    brief.OnCompleteSimple = [below] { below->ForceRelease(); };
    Fire(brief, {0, 0.5f});
    Projectile* last = Fire(Shot(10), {0, 10});

    // The last is ticked first; the brief shot's completion then frees the lowest slot, and the last moves there.
    ProjectileSystem::Tick(0.1f, 1);

    EXPECT_EQ(ProjectileSystem::ActiveCount(), 2u);
    // A second tick in its new slot would have put it at 2.
    EXPECT_NEAR(last->GetTransform().Position().y, 1, 1e-4f);
}

}  // namespace
}  // namespace quorbit
