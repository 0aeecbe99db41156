/*
 * Checks the manager that fills a TargetFieldCore with models and later gives them pooled views.
 * SpawnTargets asks the context's callbacks for each target's values in index order and adds
 * locked models without views; AttachView is a separate, later step that lends a view and makes
 * the target selectable. The fixture's callbacks derive their values from the index, so a mixed-up
 * target shows in its numbers. Breaks reach both the context's handler and the core, and their
 * order and independence are tested too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/presentation/PoolFixture.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/StageTargetIntroController.h"
#include "presentation/TargetView.h"
#include "stage/spawning/StageTargetManager.h"
#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/EllipseCombatHitShape.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// A boss behaviour that only says it was made.
struct MadeBossBehavior final : IBossBehavior {
    // Does nothing, since the tests only look at whether a behaviour was created.
    void Tick(float) override {}
};

// The shipped target templates and hit-shape tuning, a core, and a context of five targets with a boss
// whose values name their index.
class StageTargetManagerTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        Shipped("Prefabs/InGame/PF_Target.json");
        Shipped("Prefabs/InGame/PF_Boss.json");
        Shipped("Config/CombatHitShapeTuning.json");
        Shipped("Config/StageRuntimeConfig.json");
        // The boss is one of the five, which puts it at index 4.
        context.TargetCount = 5;
        context.HasBoss = true;
        context.TargetRoot = &engine::GameObject::Create("@Targets");
        context.BossRoot = &engine::GameObject::Create("@Bosses");
        context.Position = [](int index, bool) { return engine::Vector3{static_cast<float>(index), 2, 0}; };
        context.Size = [](int, bool boss) { return boss ? engine::Vector2{1.6f, 1.6f} : engine::Vector2{0.9f, 0.9f}; };
        context.Color = [](bool) { return engine::Color{0.5f, 0.5f, 0.5f, 1}; };
        // The added 1 keeps target 0 from starting with no hit points. Rewards below have no such
        // offset, so target 0 is worth nothing.
        context.Hp = [](int index, bool) { return BigNumber::FromLong(index + 1); };
        context.Reward = [](int index, bool) { return BigNumber::FromLong(10L * index); };
        context.RewardId = [](int index) { return index == 1 ? std::string("box") : std::string(); };
        context.OnBroken = [this](TargetModel& target) {
            // Read inside the handler, so the list shows what the core believed at the moment of
            // the break and not afterwards.
            aliveWhenBroken.push_back(core.AliveCount());  // the core has not counted the break yet
            broken.push_back(target.Index());
        };
        context.PlayerPosition = [] { return engine::Vector3{}; };
    }

    TargetFieldCore core{2.5f};
    StageTargetSpawnContext context;
    // Both lists grow together, one entry for each handled break.
    std::vector<int> broken, aliveWhenBroken;
};

TEST_F(StageTargetManagerTest, SpawnsEveryTargetInOrderWithTheBossLastLockedAndWithoutAView) {
    StageTargetManager manager(core);
    // The result is the boss behaviour. The context has not asked for one, so it is null although
    // a boss is spawned.
    EXPECT_EQ(manager.SpawnTargets(context), nullptr);
    ASSERT_EQ(core.Targets().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const TargetModel& target = *core.Targets()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(target.Index(), i);
        EXPECT_EQ(target.IsBoss(), i == 4);
        EXPECT_TRUE(target.Hp().Equals(BigNumber::FromLong(i + 1)));
        EXPECT_TRUE(target.Reward().Equals(BigNumber::FromLong(10L * i)));
        // Targets start locked: until a view is attached the core does not offer them for
        // selection.
        EXPECT_FALSE(core.IsSelectable(&target));
        EXPECT_FALSE(core.HasView(&target));
        EXPECT_FALSE(target.CombatCell().IsValid());
    }
    EXPECT_EQ(core.Targets()[1]->RewardId(), "box");
    // Half of the boss's size of 1.6.
    EXPECT_FLOAT_EQ(core.Targets()[4]->HitRadius(), 0.8f);
    EXPECT_EQ(core.AliveWithoutViewCount(), 5);
}

TEST_F(StageTargetManagerTest, TheFieldsBreakHandlerRunsBeforeTheCoresAndCanBeTakenOff) {
    StageTargetManager manager(core);
    manager.SpawnTargets(context);
    // Target 0 has one hit point, so this hit already breaks it.
    core.Targets()[0]->Damage(BigNumber::FromLong(5));
    core.Targets()[0]->Damage(BigNumber::FromLong(5));  // a second hit on a broken target
    EXPECT_EQ(broken, (std::vector<int>{0}));
    // All five were still counted as alive while the handler ran. The core takes the target off
    // its count only after that, which gives the 4 below.
    EXPECT_EQ(aliveWhenBroken, (std::vector<int>{5}));
    EXPECT_EQ(core.AliveCount(), 4);

    // Takes only the context's handler off. The core keeps its own, so the break of target 1 still
    // lowers the alive count but is not added to the list.
    manager.RemoveBrokenHandler(*core.Targets()[1]);
    core.Targets()[1]->Damage(BigNumber::FromLong(5));
    manager.RemoveBrokenHandlers();
    core.Targets()[2]->Damage(BigNumber::FromLong(5));
    EXPECT_EQ(broken, (std::vector<int>{0}));
    // Targets 0, 1 and 2 are broken, the last two without the context hearing of it.
    EXPECT_EQ(core.AliveCount(), 2);
}

TEST_F(StageTargetManagerTest, ARuleThatRaisesStopsTheSpawnAtItsTarget) {
    // Only the third target fails, so the test can tell a spawn that stops there from one that is
    // undone.
    context.Hp = [](int index, bool) {
        if (index == 2) throw std::logic_error("Missing required monster HP for stage 1, target 2.");
        return BigNumber::One;
    };
    StageTargetManager manager(core);
    EXPECT_THROW(manager.SpawnTargets(context), std::logic_error);
    // Targets 0 and 1 stay in the core after the exception. Nothing is rolled back, so a caller
    // that carries on has to deal with a partly filled core.
    EXPECT_EQ(core.Targets().size(), 2u);
}

TEST_F(StageTargetManagerTest, TheBossBehaviourIsMadeOnlyWhenAskedFor) {
    int made = 0;
    // The factory is handed the shared boss model and a radius, and counts its calls.
    StageTargetManager manager(core, [&](const std::shared_ptr<TargetModel>& boss, auto, float radius) {
        ++made;
        EXPECT_TRUE(boss->IsBoss());
        EXPECT_GT(radius, 0);
        return std::make_shared<MadeBossBehavior>();
    });
    EXPECT_EQ(manager.SpawnTargets(context), nullptr);
    // Removes the first spawn's targets before the same context is spawned again.
    core.Clear();
    context.UseBossBehavior = true;
    EXPECT_NE(manager.SpawnTargets(context), nullptr);
    // Both spawns had a boss, so the single call belongs to the second one, where the flag was
    // set.
    EXPECT_EQ(made, 1);
}

TEST_F(StageTargetManagerTest, HitShapesAreCirclesForBossesAndMeteorsElseEllipsesOfAtLeastTheFloor) {
    // The cast gives null for any other kind of shape, so the check below also proves the type
    // before the radii are read.
    const auto ellipse = std::dynamic_pointer_cast<EllipseCombatHitShape>(
        StageTargetManager::CreateHitShape(ContentType::Idle, false, {1, 2}, {0.04f, 2}, 0.5f));
    ASSERT_NE(ellipse, nullptr);
    // Half of 0.04 is 0.02, which is under the floor and becomes 0.05. Half of 2 is 1 and stays.
    EXPECT_FLOAT_EQ(ellipse->Radii().x, 0.05f);
    EXPECT_FLOAT_EQ(ellipse->Radii().y, 1);
    // Each pair meets just one of the two conditions for a circle: a boss outside the milky way,
    // and a milky-way target that is no boss.
    for (auto [content, boss] : {std::pair{ContentType::Idle, true}, std::pair{ContentType::MilkyWay, false}}) {
        const auto circle = std::dynamic_pointer_cast<CircleCombatHitShape>(
            StageTargetManager::CreateHitShape(content, boss, {1, 2}, {3, 3}, 0.01f));
        ASSERT_NE(circle, nullptr);
        // The radius passed in, 0.01, is raised to the floor. The size of 3 by 3 plays no part for
        // circles.
        EXPECT_FLOAT_EQ(circle->Radius(), 0.05f);
    }
}

TEST_F(StageTargetManagerTest, AttachingGivesALiveTargetOnePooledViewAndMakesItSelectable) {
    StageTargetManager manager(core);
    manager.SpawnTargets(context);
    TargetModel* target = core.Targets()[1].get();
    TargetModel* boss = core.Targets()[4].get();

    TargetView* view = manager.AttachView(context, target);
    ASSERT_NE(view, nullptr);
    // A repeated call hands back the view already attached. The pool's count of one created object
    // shows that no second one was taken.
    EXPECT_EQ(manager.AttachView(context, target), view);
    EXPECT_EQ(InGameObjectPool::Stats("PF_Target").Created, 1);
    EXPECT_EQ(view->GetGameObject().Name(), "Target_1_V2");
    EXPECT_EQ(view->GetGameObject().Parent(), context.TargetRoot);
    EXPECT_EQ(view->Model(), target);
    EXPECT_TRUE(core.IsSelectable(target));

    TargetView* bossView = manager.AttachView(context, boss);
    ASSERT_NE(bossView, nullptr);
    EXPECT_EQ(bossView->GetGameObject().Name(), "Boss");
    EXPECT_EQ(bossView->GetGameObject().Parent(), context.BossRoot);

    TargetModel* gone = core.Targets()[0].get();
    // One point is all target 0 has, so it is broken before a view is asked for.
    gone->Damage(BigNumber::One);
    EXPECT_EQ(manager.AttachView(context, gone), nullptr);
    EXPECT_EQ(manager.AttachView(context, nullptr), nullptr);
    // Only the ordinary target and the boss have views; the two refused calls left nothing behind.
    EXPECT_EQ(core.ActiveViews().size(), 2u);
}

TEST_F(StageTargetManagerTest, AViewAskedToEnterWaitsAtItsStartWithTheIntroController) {
    // The context keeps a bare pointer to this local controller, so it has to outlive the
    // AttachView calls below.
    StageTargetIntroController intros({}, {}, 0, {});
    context.Intros = &intros;
    context.IntroDuration = 0.5f;
    context.UseIntro = [](bool boss) { return !boss; };
    context.IntroStart = [](engine::Vector3 position, int) { return position + engine::Vector3{0, 6, 0}; };
    context.IntroDelay = [](int index) { return 0.1f * static_cast<float>(index); };
    StageTargetManager manager(core);
    manager.SpawnTargets(context);

    TargetView* view = manager.AttachView(context, core.Targets()[2].get());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->PreserveAfterIntro());
    // The target stands at y 2 and its start lies 6 above. No frame has passed, so the view is
    // still at 8.
    EXPECT_FLOAT_EQ(view->GetGameObject().GetTransform().Position().y, 8);
    EXPECT_TRUE(intros.HasEntries());
    // Empties the controller so that an entry found afterwards could only be the boss's.
    intros.Clear();
    manager.AttachView(context, core.Targets()[4].get());
    EXPECT_FALSE(intros.HasEntries());  // the boss enters without one
}

TEST_F(StageTargetManagerTest, ATemplateWithoutATargetViewIsGivenBackAndLogged) {
    // Replaces the template with one that has a sprite but no TargetView, so the pool can lend an
    // object that the manager cannot use.
    PooledTemplate("PF_Target", R"({"type": "SpriteRenderer"})");
    StageTargetManager manager(core);
    manager.SpawnTargets(context);
    EXPECT_EQ(manager.AttachView(context, core.Targets()[0].get()), nullptr);
    EXPECT_TRUE(log.Contains("[StageTargetManager] PF_Target is missing TargetView."));
    // The failed attachment leaves the target locked, so nothing invisible can be selected.
    EXPECT_FALSE(core.IsSelectable(core.Targets()[0].get()));
    // The unusable object went back to the pool and was not leaked.
    EXPECT_EQ(InGameObjectPool::Stats("PF_Target").Available, 1);
}

}  // namespace
}  // namespace quorbit
