/*
 * Checks a pooled target view through its life: binding to a model, reacting to hits, animating,
 * entering, breaking and being rented again. Damage goes to the model and reaches the bound view,
 * which changes its bar, colour and burst at once, while shake, entrances and sprite frames
 * advance through Tick. The break is different: it runs on engine frames and ignores Tick. Since
 * the pool reuses views, several tests release one partway and check that nothing of its earlier
 * use survives.
 */
#include "presentation/TargetView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TargetViewFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "presentation/CombatFeedbackSystem.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Color;
using engine::Vector3;
using testing_support::ExpectNear;

// The rect of 100 by 100 at 100 pixels per unit draws one world unit square, and the pivot decides
// where that square lies around the object's origin.
engine::SpriteHandle Sprite(const char* name, engine::Vector2 pivot = {0.5f, 0.5f}) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{name, {0, 0, 100, 100}, pivot, 100});
}

class TargetViewTest : public testing_support::TargetViewFixture {
protected:
    static Vector3 Scale(TargetView& view) { return view.GetTransform().LocalScale(); }
    static Vector3 Position(TargetView& view) { return view.GetTransform().Position(); }
};

struct HealthBarCase {
    const char* name;
    // Empty means that no content source is set at all, which is a different case from a source
    // that reports Idle.
    std::optional<ContentType> content;
    bool shownAfterHit;
};

class TargetViewHealthBarTest : public TargetViewTest, public testing::WithParamInterface<HealthBarCase> {};

TEST_P(TargetViewHealthBarTest, TheFirstHitShowsTheBarOutsideTheBossModeAndHalfHealthHalvesTheFillFromTheRight) {
    const HealthBarCase c = GetParam();
    if (c.content) TargetView::SetContentSource([content = *c.content] { return std::optional(content); });
    // Two hit points, so the one damage below leaves exactly half.
    auto target = Target({}, 1, 2);
    TargetView& view = Bound(*target);
    EXPECT_FALSE(BarShown(view));

    target->Damage(BigNumber::One);

    EXPECT_EQ(BarShown(view), c.shownAfterHit);
    if (!c.shownAfterHit) return;
    const engine::SpriteRenderer& fill = Fill(view);
    EXPECT_FLOAT_EQ(fill.size.x, 0.5f);
    EXPECT_FLOAT_EQ(fill.size.y, 1);
    // The full fill is 1 wide and centred at 0, so its left edge is at -0.5. At half width the
    // centre has to move to -0.25 for that edge to stay: -0.25 - 0.25 = -0.5. Shrinking without
    // the move would pull in both ends.
    const float leftEdge = fill.GetTransform().LocalPosition().x - fill.size.x * 0.5f;
    EXPECT_FLOAT_EQ(leftEdge, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, TargetViewHealthBarTest,
                         testing::Values(HealthBarCase{"NoModeController", std::nullopt, true},
                                         HealthBarCase{"Idle", ContentType::Idle, true},
                                         HealthBarCase{"Boss", ContentType::Boss, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TargetViewTest, ARentedViewAgainStartsWithAHiddenFullBar) {
    auto first = Target({}, 1, 4);
    TargetView& view = Bound(*first);
    first->Damage(BigNumber::One);
    // Released while still bound and with the bar showing three quarters, so the next rental
    // starts from a view that really has something to reset.
    InGameObjectPool::Release(&view.GetGameObject());

    auto second = Target({}, 1, 4);
    TargetView& again = Bound(*second);

    ASSERT_EQ(&again, &view);
    EXPECT_FALSE(BarShown(again));
    EXPECT_FLOAT_EQ(Fill(again).size.x, 1);
    EXPECT_FLOAT_EQ(Fill(again).GetTransform().LocalPosition().x, 0);
}

// With no parent object to deactivate, the view has to switch the single renderers. imgHealth
// stays enabled even before the first hit.
TEST_F(TargetViewTest, ABarWithoutItsOwnObjectSwitchesItsBackAndFillButNotItsFrame) {
    auto target = Target();
    TargetView& view = Bound(*target, Color::White(), kLooseBarTemplate);
    const auto enabled = [&](const char* part) {
        return Part(view, part).GetComponent<engine::SpriteRenderer>()->Enabled();
    };
    EXPECT_FALSE(enabled("imgBack"));
    EXPECT_FALSE(enabled("imgFill"));
    EXPECT_TRUE(enabled("imgHealth"));

    target->Damage(BigNumber::One);

    EXPECT_TRUE(enabled("imgBack"));
    EXPECT_TRUE(enabled("imgFill"));
}

TEST_F(TargetViewTest, ATargetStartsItsAnimationAtARandomFrame) {
    std::vector<engine::SpriteHandle> sprites;
    for (const char* name : {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7"}) sprites.push_back(Sprite(name));
    const auto frames = std::make_shared<const std::vector<engine::SpriteHandle>>(sprites);
    std::set<std::string> shown;
    // Holds the models for the whole test, so the views bound in earlier rounds never refer to a
    // destroyed target.
    std::vector<std::shared_ptr<TargetModel>> targets;
    for (int i = 0; i < 8; ++i) {
        TargetView& view = Bound(*targets.emplace_back(Target()));
        view.SetAnimationFrames(frames, false);
        shown.insert(view.Renderer()->sprite->name);
    }
    // If the eight draws are even and independent, all of them agree once in 8^7, about two
    // million runs, so a failure by chance is very unlikely.
    EXPECT_GT(shown.size(), 1u);
}

TEST_F(TargetViewTest, AViewWithoutItsBarPartsSaysWhichAndStillMovesAndAims) {
    auto target = Target({2, 3, 0});
    TargetView& view = Bound(*target, Color::White(), kBarlessTemplate);

    const auto errors = log.Messages(engine::LogLevel::Error);
    // One error for each missing part, in the order back, health, fill. The quoted 'Target' is the
    // name that Rent gives the spawned object.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[TargetView] 'Target' is missing 'imgBack'. Bake the health bar into the target template.");
    EXPECT_NE(errors[1].find("'imgHealth'"), std::string::npos);
    EXPECT_NE(errors[2].find("'imgFill'"), std::string::npos);

    view.Tick(0.1f);
    ExpectNear(Position(view), {2, 3, 0});
    ExpectNear(target->AimPosition(), {2, 3, 0});
}

TEST_F(TargetViewTest, TheAimPointIsTheDrawnSpritesCentreUntilUnbound) {
    auto target = Target({1, 1, 0});
    // Rented without binding, so that the sprite with the corner pivot is in place before Bind
    // works out the aim point.
    TargetView& view = Rent(target->Position());
    engine::SpriteRenderer* renderer = InGameObjectPool::Item(&view.GetGameObject())->MainRenderer();
    renderer->sprite = Sprite("corner", {0, 0});  // one unit square drawn up and right of the origin

    view.Bind(*target, renderer, Color::White(), 0);
    // With its pivot in the corner the sprite covers 1 to 2 on both axes, so its centre is at 1.5,
    // half a unit from the target's own position.
    ExpectNear(target->AimPosition(), {1.5f, 1.5f, 0});

    view.Unbind();
    ExpectNear(target->AimPosition(), {1, 1, 0});
    target->Damage(BigNumber::One);  // no longer heard
    EXPECT_FALSE(BarShown(view));
}

TEST_F(TargetViewTest, ACriticalHitShakesAndSquashesOneAndAThirdTimesAsHard) {
    Frames(7);  // the shake follows the game clock, which must not sit at zero
    // Both targets share the default index and position and both views get the same tick, so the
    // kind of damage is the only difference and the ratios below measure its scale alone. One
    // damage of 1000 also leaves them far above the health at which wobbling starts.
    auto normalTarget = Target();
    auto criticalTarget = Target();
    TargetView& normal = Bound(*normalTarget);
    TargetView& critical = Bound(*criticalTarget);

    normalTarget->Damage(BigNumber::One, DamageTextKind::Normal);
    criticalTarget->Damage(BigNumber::One, DamageTextKind::Critical);
    normal.Tick(0.04f);
    critical.Tick(0.04f);

    const float normalShake = std::fabs(Position(normal).x);
    // Guards the division below: a shake near zero would make the ratio meaningless.
    ASSERT_GT(normalShake, 1e-4f);
    EXPECT_NEAR(std::fabs(Position(critical).x) / normalShake, TargetView::CriticalHitReactionScale, 1e-3f);
    // The resting scale is 1, so 1 is taken off first and the squash itself is compared, not the
    // whole scale.
    EXPECT_NEAR((Scale(critical).x - 1) / (Scale(normal).x - 1), TargetView::CriticalHitReactionScale, 1e-3f);
    EXPECT_LT(Scale(normal).y, 1);
}

TEST_F(TargetViewTest, AHitFlashesWhiteAndShowsItsBurst) {
    auto target = Target();
    // Pure blue leaves red at 0, so the red value after the hit is exactly the share of white
    // mixed in, 0.82, while blue is already full and stays at 1.
    TargetView& view = Bound(*target, {0, 0, 1, 1});

    target->Damage(BigNumber::One);

    const Color flashed = view.Renderer()->color;
    EXPECT_NEAR(flashed.r, 0.82f, 1e-5f);
    EXPECT_NEAR(flashed.b, 1, 1e-5f);
    ASSERT_NE(CombatFeedbackSystem::Current(), nullptr);
    EXPECT_EQ(CombatFeedbackSystem::Current()->Bursts().size(), 1u);
    view.Tick(TargetView::HitFlashDuration);
    EXPECT_NEAR(view.Renderer()->color.r, 0, 1e-5f);
}

TEST_F(TargetViewTest, TheFirstFrameHoldsOneSecondAndTheOthersAnEighth) {
    auto target = Target();
    TargetView& view = Bound(*target);
    const auto frames =
        std::make_shared<const std::vector<engine::SpriteHandle>>(std::vector{Sprite("frame0"), Sprite("frame1")});
    view.SetAnimationFrames(frames, true);
    const auto shown = [&] { return view.Renderer()->sprite->name; };

    EXPECT_EQ(shown(), "frame0");
    view.Tick(0.99f);
    EXPECT_EQ(shown(), "frame0");
    view.Tick(0.02f);
    EXPECT_EQ(shown(), "frame1");
    view.Tick(0.1f);
    EXPECT_EQ(shown(), "frame1");
    // The total is now 1.13 s. The second frame runs from 1 s to 1.125 s only if the 0.01 s by
    // which the earlier tick overshot is carried over; counted from the switch itself, just 0.12 s
    // would have passed and frame1 would still show.
    view.Tick(0.02f);
    EXPECT_EQ(shown(), "frame0");
}

TEST_F(TargetViewTest, OneFrameIsShownButNotAnimated) {
    auto target = Target();
    TargetView& view = Bound(*target);
    view.SetAnimationFrames(std::make_shared<const std::vector<engine::SpriteHandle>>(std::vector{Sprite("only")}),
                            false);
    // A different sprite is put in by hand, so any later write by the animation would show.
    view.Renderer()->sprite = Sprite("other");
    view.Tick(5);
    EXPECT_EQ(view.Renderer()->sprite->name, "other");
}

struct WoundedCase {
    float health;
    // The expected share of the full wobble: how far health lies below 0.35, divided by 0.35. At
    // 0.3 that is about 0.143, and at exactly 0.35 it is already 0.
    float strength;
};

class TargetViewWoundedTest : public TargetViewTest, public testing::WithParamInterface<WoundedCase> {};

TEST_P(TargetViewWoundedTest, BelowThirtyFivePercentTheTargetWobbles) {
    Frames(5);
    auto target = Target({}, GetParam().health, 1000, 3);
    TargetView& view = Bound(*target);

    // A tick of zero length is enough, because the wobble is read from the engine's clock and not
    // from time summed up in ticks.
    view.Tick(0);

    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // The target's index 3 shifts the phase by 2.1, so neighbouring targets do not sway in step.
    // At 0.3 health the sway reaches at most 0.143 * 0.035, about 0.005 units.
    EXPECT_NEAR(Position(view).x, GetParam().strength * std::sin(time * 11 + 3 * 0.7f) * 0.035f, 1e-6f);
    if (GetParam().strength == 0) ExpectNear(Scale(view), {1, 1, 1});
}

INSTANTIATE_TEST_SUITE_P(Health, TargetViewWoundedTest,
                         testing::Values(WoundedCase{0.3f, (0.35f - 0.3f) / 0.35f}, WoundedCase{0.4f, 0},
                                         WoundedCase{0.35f, 0}));

TEST_F(TargetViewTest, AStraightEntranceWaitsOutItsDelayThenLandsAndReportsOnce) {
    auto target = Target({0, 0, 0});
    TargetView& view = Bound(*target);
    int completed = 0;
    view.PlayIntro({0, 4, 0}, 0.5f, 0.25f, [&](TargetView& done) {
        EXPECT_EQ(&done, &view);
        ++completed;
    });
    EXPECT_TRUE(view.PreserveAfterIntro());
    // The aim point moves to the start as soon as the entrance is set, before any tick.
    ExpectNear(target->AimPosition(), {0, 4, 0});

    // 0.2 s is still inside the 0.25 s delay, so the view stays at its start with the starting
    // alpha.
    view.Tick(0.2f);
    ExpectNear(Position(view), {0, 4, 0});
    EXPECT_NEAR(view.Renderer()->color.a, TargetView::DefaultIntroStartAlpha, 1e-5f);
    view.Tick(0.3f);  // half way: 1 - 0.5^3 of the distance
    EXPECT_NEAR(Position(view).y, 4 * 0.125f, 1e-4f);
    EXPECT_LT(Scale(view).x, 1);

    // 0.8 s in total, past the 0.75 s of delay and flight, so the view lands and the callback runs
    // within this tick.
    view.Tick(0.3f);
    EXPECT_EQ(completed, 1);
    ExpectNear(Position(view), {0, 0, 0});
    ExpectNear(Scale(view), {1, 1, 1});
    EXPECT_FLOAT_EQ(view.Renderer()->color.a, 1);
    view.Tick(0.3f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TargetViewTest, ACurvedEntranceSettlesAtItsClampedScaleAndKeepsIt) {
    auto target = Target({1, 2, 0});
    TargetView& view = Bound(*target);
    int completed = 0;
    view.PlayIntro(TargetIntroMotion{.From = {1, 6, 0},
                                     .Control = {3, 4, 0},
                                     .Duration = 0.4f,
                                     .Delay = 0,
                                     .ArrivalFloat = 0.08f,
                                     .StartScale = 0.82f,
                                     .SettledScale = 2,
                                     .StartAlpha = 0.55f},
                   [&](TargetView&) { ++completed; });

    view.Tick(0.2f);
    // Start and target both have x 1, so only the control point at x 3 can push the view sideways.
    EXPECT_GT(Position(view).x, 1.2f);  // bent towards the control point
    view.Tick(0.2f);
    EXPECT_EQ(completed, 1);
    ExpectNear(Position(view), {1, 2, 0});
    // The requested settled scale of 2 is cut to 1.35. Later ticks keep that value, whereas the
    // straight entrance ends at scale 1.
    ExpectNear(Scale(view), {1.35f, 1.35f, 1.35f});
    view.Tick(0.1f);
    ExpectNear(Scale(view), {1.35f, 1.35f, 1.35f});
}

TEST_F(TargetViewTest, AWaitingViewHoldsItsStartUntilItsEntranceIsPlayed) {
    auto target = Target({0, 0, 0});
    TargetView& view = Bound(*target);
    view.SetIntroWaitingPosition({0, 5, 0});

    view.Tick(1);

    ExpectNear(Position(view), {0, 5, 0});
    ExpectNear(target->AimPosition(), {0, 5, 0});
    // A waiting view already counts as entering, although PlayIntro has not been called.
    EXPECT_TRUE(view.PreserveAfterIntro());
}

TEST_F(TargetViewTest, TheBossModesEntranceScalesTheViewAndItsEndRestoresIt) {
    auto target = Target({0, 1, 0});
    TargetView& view = Bound(*target);

    view.ApplyBossContentEntranceVisual({0, 7, 0}, {2, 3});
    // The two given factors apply to x and y, and z stays 1.
    ExpectNear(Scale(view), {2, 3, 1});
    ExpectNear(target->AimPosition(), {0, 7, 0});
    EXPECT_TRUE(view.PreserveAfterIntro());

    view.CompleteBossContentEntranceVisual();
    ExpectNear(Scale(view), {1, 1, 1});
    ExpectNear(Position(view), {0, 1, 0});
    EXPECT_FALSE(view.PreserveAfterIntro());
}

TEST_F(TargetViewTest, TheBreakPopsToItsPeakAtAQuarterAndEndsSmallAndTransparentOnce) {
    auto target = Target({0, 2, 0});
    TargetView& view = Bound(*target, {1, 0, 0, 1});
    int completed = 0;
    view.PlayBreak([&](TargetView&) { ++completed; });
    // Adding 10 makes a wrongly accepted second call visible in the count, which must end at
    // exactly 1.
    view.PlayBreak([&](TargetView&) { completed += 10; });  // ignored while breaking
    // The view's own colour is red with green at 0, so green shows how white it is: 1 at the start
    // and 0 once the break is over.
    EXPECT_NEAR(view.Renderer()->color.g, 1, 1e-5f);        // starts white

    Frame(TargetView::BreakAnimationDuration * TargetView::BreakPopPortion);
    EXPECT_NEAR(Scale(view).x, TargetView::BreakPopScale, 1e-3f);
    EXPECT_NEAR(view.Renderer()->color.a, 1, 1e-5f);
    view.Tick(1);  // the field's tick does not touch a breaking view
    EXPECT_NEAR(Scale(view).x, TargetView::BreakPopScale, 1e-3f);

    Frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(Scale(view).x, TargetView::BreakEndScale, 1e-4f);
    EXPECT_NEAR(view.Renderer()->color.a, 0, 1e-5f);
    EXPECT_NEAR(view.Renderer()->color.g, 0, 1e-5f);
    ExpectNear(Position(view), {0, 2, 0});
}

TEST_F(TargetViewTest, ABrokenViewGoesBackToThePoolUnboundAndDeaf) {
    auto target = Target({0, 0, 0}, 0.1f);
    TargetView& view = Bound(*target, {0.5f, 0.5f, 0.5f, 1});
    // The target has 100 of 1000 hit points and survives this. The hit is there to produce a burst
    // and prove that the view was listening before its release.
    target->Damage(BigNumber::One);
    view.PlayBreak([](TargetView& done) { InGameObjectPool::Release(&done.GetGameObject()); });

    Frames(30);

    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(view.Model(), nullptr);
    EXPECT_EQ(view.Renderer(), nullptr);
    // The list has to be empty before the next damage, or a leftover burst could not be told from
    // a new one.
    ASSERT_TRUE(CombatFeedbackSystem::Current()->Bursts().empty());  // the first hit's has ended
    target->Damage(BigNumber::One);
    EXPECT_TRUE(CombatFeedbackSystem::Current()->Bursts().empty());
}

TEST_F(TargetViewTest, AViewReleasedMidBreakOrMidEntranceNeverCallsBackOnceRentedAgain) {
    int stale = 0;
    auto first = Target({0, 0, 0});
    TargetView& breaking = Bound(*first);
    breaking.PlayBreak([&](TargetView&) { ++stale; });
    auto second = Target({1, 0, 0});
    TargetView& entering = Bound(*second);
    entering.PlayIntro({1, 4, 0}, 0.2f, 0, [&](TargetView&) { ++stale; });
    Frame(0.05f);
    InGameObjectPool::Release(&breaking.GetGameObject());
    InGameObjectPool::Release(&entering.GetGameObject());

    auto third = Target({3, 0, 0});
    auto fourth = Target({5, 0, 0});
    TargetView& again = Bound(*third);
    TargetView& againToo = Bound(*fourth);
    // Compared as sets, because the test does not depend on the order in which the pool hands the
    // two views back.
    ASSERT_EQ((std::set<TargetView*>{&again, &againToo}), (std::set<TargetView*>{&breaking, &entering}));
    Frames(30);
    // The frames would finish an old break and these ticks an old 0.2 s entrance, so either
    // leftover would raise the stale count.
    again.Tick(1);
    againToo.Tick(1);

    EXPECT_EQ(stale, 0);
    ExpectNear(Scale(again), {1, 1, 1});
    EXPECT_FLOAT_EQ(again.Renderer()->color.a, 1);
    ExpectNear(Position(again), third->Position());
    ExpectNear(Position(againToo), fourth->Position());
}

}  // namespace
}  // namespace quorbit
