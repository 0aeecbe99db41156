/*
 * Checks the pass that decides which targets hold a view. Each pass walks a window of the core's
 * targets from a scan index that it moves on for the next pass, asks the hooks about wave and
 * off-screen rules, and attaches or detaches views within a budget. The hooks record the indices
 * they are given and update the core, so a later pass sees what an earlier one did. Without a
 * camera no target counts as off screen.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/PoolFixture.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/TargetView.h"
#include "stage/spawning/TargetViewVirtualizer.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// A core of targets and hooks that record what the virtualiser asked and did; views are plain TargetViews.
class TargetViewVirtualizerTest : public testing_support::PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        Shipped("Config/StageRuntimeConfig.json");
    }
    // The index is the number of targets already present, so a target's index is also its place in
    // the core's lists. The raw pointer is taken before the move and stays valid while the core
    // owns the model.
    TargetModel* AddTarget(engine::Vector3 position, bool boss = false) {
        auto target = std::make_shared<TargetModel>(BigNumber::One, position, BigNumber::Zero, "", 0.2f,
                                                    static_cast<int>(core.Targets().size()), boss);
        TargetModel* model = target.get();
        core.Add(std::move(target), nullptr, false);
        return model;
    }
    void AddTargets(int count) {
        for (int i = 0; i < count; ++i) AddTarget({static_cast<float>(i), 0, 0});
    }
    // The core keeps a pointer to the view. A deque leaves its elements where they are when it
    // grows at the end, which a vector would not.
    void Attach(TargetModel& model) { core.SetView(&model, &views.emplace_back()); }
    // An orthographic camera 10 units wide and high, centred on the origin and looking at z 0.
    engine::Camera* Camera() {
        engine::Camera& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;
        // Fixes the width at the same 10 units as the height, whatever the screen's shape.
        camera.SetAspect(1);
        camera.GetGameObject().GetTransform().SetPosition({0, 0, -10});
        return &camera;
    }
    void Pass(bool force = false, const engine::Camera* camera = nullptr) {
        // The pass advances the fixture's scan index, so calls in a row continue where the last
        // one ended.
        TargetViewVirtualizer::Pass(core, camera, force, scanIndex, hooks);
    }
    // The end is exclusive.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> indices;
        for (int i = from; i < to; ++i) indices.push_back(i);
        return indices;
    }

    TargetFieldCore core{2.5f};
    std::deque<TargetView> views;
    int scanIndex = 0;
    std::vector<int> examined, attached, detached;
    bool inWave = true;
    bool keepOffscreen = false;
    // The hooks read the flags through the fixture, so changing inWave or keepOffscreen takes
    // effect at the next pass.
    TargetViewVirtualizer::Hooks hooks{
        .InCurrentWave =
            [this](const TargetModel& model) {
                examined.push_back(model.Index());
                return inWave;
            },
        .KeepsViewOffscreen = [this](const TargetModel&) { return keepOffscreen; },
        .Attach =
            [this](TargetModel& model) {
                attached.push_back(model.Index());
                Attach(model);
                // Views are stored in step with the targets, so the model's index finds the view
                // just set.
                return core.Views()[static_cast<std::size_t>(model.Index())];
            },
        .Detach =
            [this](TargetModel& model, TargetView&) {
                detached.push_back(model.Index());
                core.RemoveView(&model);
            },
    };
};

TEST_F(TargetViewVirtualizerTest, NormalPassesExamineAWindowOf64ThatWrapsRoundTheTargets) {
    AddTargets(100);
    // With every target refused nothing is attached, so the attachment budget cannot cut the
    // window short.
    inWave = false;
    Pass();
    EXPECT_EQ(examined, Range(0, 64));
    examined.clear();
    Pass();
    std::vector<int> expected = Range(64, 100);
    for (int i : Range(0, 28)) expected.push_back(i);
    EXPECT_EQ(examined, expected);
    // Two windows cover 128 places, and 128 - 100 = 28.
    EXPECT_EQ(scanIndex, 28);
}

TEST_F(TargetViewVirtualizerTest, APassStopsAfterThreeAttachmentsButItsWindowStillMovesBy64) {
    AddTargets(100);
    Pass();
    EXPECT_EQ(attached, (std::vector<int>{0, 1, 2}));
    Pass();
    // The second pass starts at 64 and not at 3, so targets left behind wait until the window
    // comes round again.
    EXPECT_EQ(attached, (std::vector<int>{0, 1, 2, 64, 65, 66}));
    core.Targets()[67]->Damage(BigNumber::One);  // broken models are passed over
    attached.clear();
    scanIndex = 0;
    Pass();
    Pass();
    // From 0, the first three already have views and 3 to 5 are next. From 64, three have views
    // and 67 is broken, so 68 to 70 follow.
    EXPECT_EQ(attached, (std::vector<int>{3, 4, 5, 68, 69, 70}));
}

TEST_F(TargetViewVirtualizerTest, AForcedPassAttachesEightNeverDetachesAndRestartsTheWindow) {
    // The twelve targets run from x -3.6 to 3, well inside the view's edges at 5. The one at 40 is
    // far outside and is given a view by hand.
    for (int i = 0; i < 12; ++i) AddTarget({i * 0.6f - 3.6f, 0, 0});
    TargetModel* offscreen = AddTarget({40, 0, 0});
    Attach(*offscreen);
    const engine::Camera* camera = Camera();
    Pass(false, nullptr);  // moves the window off 0
    attached.clear();
    // Takes back the views the first pass handed out, so that the forced pass finds targets 0 to 7
    // all without one.
    for (int i = 0; i < 3; ++i) core.RemoveView(core.Targets()[static_cast<std::size_t>(i)].get());

    Pass(true, camera);
    EXPECT_EQ(attached, Range(0, 8));
    // Target 12 is off screen and has a view, yet a forced pass leaves it alone.
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(scanIndex, 0);
    attached.clear();
    Pass(false, camera);
    EXPECT_EQ(attached, (std::vector<int>{8, 9, 10}));
    EXPECT_TRUE(detached.empty());  // the pass stopped before it
    Pass(false, camera);
    EXPECT_EQ(attached, (std::vector<int>{8, 9, 10, 11}));
    // Only target 11 was left to attach, so the budget of three was not used up and the pass got
    // as far as target 12.
    EXPECT_EQ(detached, (std::vector<int>{12}));
}

TEST_F(TargetViewVirtualizerTest, BossesAttachPastTheBudgetsAndKeepTheirViewsOffscreen) {
    PooledTemplate("PF_Target");
    InGameObjectPool::SetBudget("PF_Target", 1);
    // Lends the only object the budget allows. The fixture's own Attach never touches the pool, so
    // it is the pass itself that holds the ordinary targets back.
    ASSERT_NE(InGameObjectPool::Spawn("PF_Target", "Lent", {}, nullptr), nullptr);
    AddTargets(2);
    TargetModel* boss = AddTarget({0, 0, 0}, true);
    Pass();
    // Targets 0 and 1 get nothing from the exhausted pool, but the boss is attached all the same.
    EXPECT_EQ(attached, (std::vector<int>{2}));

    // Far beyond the view's right edge at x 5, where an ordinary target would lose its view.
    boss->SetPosition({100, 0, 0});
    Pass(false, Camera());
    EXPECT_TRUE(detached.empty());
}

// The camera is 10 units wide, so the target's radius (half the tuned size 0.9) is 0.045 of the view: it
// keeps its view up to 0.22 − 0.045 past the right edge.
TEST_F(TargetViewVirtualizerTest, AViewIsDetachedOnlyOnceTheTargetIsBeyondTheMarginOffScreen) {
    const engine::Camera* camera = Camera();
    TargetModel* kept = AddTarget({6.7f, 0, 0});      // viewport x 1.17
    TargetModel* dropped = AddTarget({6.8f, 0, 0});   // viewport x 1.18
    TargetModel* waveTarget = AddTarget({20, 0, 0});  // kept by the field's own rule
    for (TargetModel* model : {kept, dropped}) Attach(*model);
    Pass(false, camera);
    // The limit is 1 + 0.22 - 0.045 = 1.175, which falls between the two targets at 1.17 and 1.18.
    EXPECT_EQ(detached, (std::vector<int>{1}));
    EXPECT_TRUE(attached.empty());  // the unviewed far one is not brought in either

    // At x 20 this target is well past the limit, so only the keep hook can save its view.
    Attach(*waveTarget);
    keepOffscreen = true;
    Pass(false, camera);
    // Still just the earlier detachment.
    EXPECT_EQ(detached, (std::vector<int>{1}));
}

TEST_F(TargetViewVirtualizerTest, ATargetOutsideTheCurrentWaveNeverGetsAView) {
    AddTarget({0, 0, 0});
    inWave = false;
    // Neither the forced pass nor the one without a camera gets round the wave rule.
    Pass(true, Camera());
    Pass(false, nullptr);
    // One question for the single target in each pass, so it was looked at and refused, not
    // skipped.
    EXPECT_EQ(examined.size(), 2u);
    EXPECT_TRUE(attached.empty());
}

}  // namespace
}  // namespace quorbit
