/*
 * Tests a floating damage number from its first pose to its return to the pool. Play picks a style
 * from the kind of hit and its share of the target's health, then draws random offsets from the
 * shared generator. The fixture seeds that generator, and Expected repeats the same draws on a
 * generator of its own, so positions and scales can be compared exactly. Later tests step frames
 * through the motion, stop numbers early, remove the UI manager and use a prefab without its
 * children.
 */
#include "ui/hud/UI_DamageText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "core/numbers/HudNumberFormatter.h"
#include "core/ui/ServiceRootUI.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/presentation/DamageTextFixture.h"
#include "support/ExpectVector.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using testing_support::ExpectNear;

// Shared by the global generator and the replica in Expected; the two agree just as long as both
// start from this value.
constexpr int Seed = 46;

// The draws a number makes when it starts, in their order.
struct Draws {
    // r multiplies the scale, jx and jy shift the starting point, and dx is the sideways distance
    // covered by the end of the rise.
    float r, jx, jy, dx;
};

class UI_DamageTextTest : public testing_support::DamageTextFixture {
protected:
    void SetUp() override {
        DamageTextFixture::SetUp();
        layer = &GameObject::Create("Layer");
        layer->AddComponent<engine::RectTransform>();
        // Seeded last, so nothing in the set-up can draw between the seeding and the first Play.
        engine::Random::Shared().SetSeed(Seed);
    }

    UI_DamageText& Spawn() {
        GameObject* object = ui.SpawnPrefab("UI_DamageText", "UI_DamageText", layer);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<UI_DamageText>();
    }
    // What the seeded generator gives a number whose style has these ranges.
    static Draws Expected(float yMin, float yMax, float sideDrift) {
        // The draws must have the same order and number as those in Play. A draw added or moved
        // there shifts the values after it, and the expectations must follow.
        engine::Random replica(Seed);
        const float r = replica.Range(0.92f, 1.08f);
        const float jx = replica.Range(-18.0f, 18.0f);
        const float jy = replica.Range(yMin, yMax);
        return {r, jx, jy, replica.Range(-sideDrift, sideDrift)};
    }

    static engine::RectTransform& Rect(const UI_DamageText& view) {
        return *view.GetGameObject().GetComponent<engine::RectTransform>();
    }
    static float Scale(const UI_DamageText& view) { return Rect(view).LocalScale().x; }
    static float Alpha(const UI_DamageText& view) {
        return view.GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha();
    }
    static engine::Text& Label(const UI_DamageText& view) {
        return *view.GetGameObject().FindChild("txtDamage")->GetComponent<engine::Text>();
    }
    static bool IconShown(const UI_DamageText& view) {
        return view.GetGameObject().FindChild("imgCrit")->ActiveSelf();
    }

    GameObject* layer = nullptr;
};

TEST_F(UI_DamageTextTest, TheStyleFollowsTheKindAndTheHitsShareOfTheTarget) {
    struct Case {
        const char* name;
        DamageTextKind kind;
        std::optional<double> targetHp;
        double amount;
        bool broken;
        Color color;
        float startScale, lifetime, yMin, yMax;
        bool icon = false;
    };
    constexpr Color Critical{1, 0.22f, 0.08f, 1}, Finisher{1, 0.82f, 0.12f, 1}, Heavy{1, 0.56f, 0.08f, 1},
        Strong{1, 0.92f, 0.24f, 1}, Plain{1, 0.98f, 0.62f, 1};
    // The shares sit on both sides of each limit: 18 % is Heavy and 17 % Strong, 6 % is Strong and
    // 5 % Plain. A broken target turns an Auto hit into a Finisher however small it is, but leaves
    // the Heavy kind alone. Without a target there is no share, so 50 damage is still Plain.
    const Case cases[] = {
        {"Auto on a broken target, a tiny hit", DamageTextKind::Auto, 100, 1, true, Finisher, 1.42f, 0.78f, 32, 56},
        {"Auto at 18 %", DamageTextKind::Auto, 100, 18, false, Heavy, 1.28f, 0.74f, 30, 52},
        {"Auto at 17 %", DamageTextKind::Auto, 100, 17, false, Strong, 1.12f, 0.72f, 28, 48},
        {"Auto at 6 %", DamageTextKind::Auto, 100, 6, false, Strong, 1.12f, 0.72f, 28, 48},
        {"Auto at 5 %", DamageTextKind::Auto, 100, 5, false, Plain, 0.94f, 0.72f, 28, 48},
        {"Auto without a target", DamageTextKind::Auto, std::nullopt, 50, false, Plain, 0.94f, 0.72f, 28, 48},
        {"Critical without a target", DamageTextKind::Critical, std::nullopt, 3, false, Critical, 1.62f, 0.86f, 34,
         58, true},
        {"Heavy stays Heavy on a broken target", DamageTextKind::Heavy, 100, 1, true, Heavy, 1.28f, 0.74f, 30, 52},
        {"Normal at 17 %", DamageTextKind::Normal, 100, 17, false, Strong, 1.12f, 0.72f, 28, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case used up draws, so the generator starts afresh to match the new replica
        // in Expected.
        engine::Random::Shared().SetSeed(Seed);
        std::unique_ptr<TargetModel> target;
        if (c.targetHp) target = std::make_unique<TargetModel>(BigNumber::FromDouble(*c.targetHp), engine::Vector3{});
        // Damage equal to the full health breaks the target. The cases marked broken all give a
        // health value, so the pointer is set here.
        if (c.broken) target->Damage(target->MaxHp());
        const BigNumber amount = BigNumber::FromDouble(c.amount);
        UI_DamageText& view = Spawn();

        view.Play(amount, target.get(), {10, 20}, c.kind);

        // The drift range may be 0 here: it is the last draw, so it cannot change the others, and
        // at the start the number has not drifted yet.
        const Draws draws = Expected(c.yMin, c.yMax, 0);
        EXPECT_EQ(Label(view).GetText(), HudNumberFormatter::Compact(amount));
        ExpectNear(Label(view).GetColor(), c.color);
        EXPECT_EQ(IconShown(view), c.icon);
        EXPECT_EQ(Alpha(view), 1);
        // At t = 0 the style's scale is multiplied by the random factor, the pop of 1.28 and the
        // shrink's starting value of 1.04. For a plain number that is 0.94 * 1.28 * 1.04, about
        // 1.251, before the random factor.
        EXPECT_NEAR(Scale(view), c.startScale * draws.r * 1.28f * 1.04f, 1e-4f);
        ExpectNear(Rect(view).AnchoredPosition(), Vector2{10 + draws.jx, 20 + draws.jy});

        // Brackets the lifetime: 5 ms before its end the number still plays, and 5 ms after it the
        // number is gone.
        Frame(c.lifetime - 0.005);
        EXPECT_TRUE(view.IsPlaying());
        Frame(0.01);
        EXPECT_FALSE(view.IsPlaying());
        EXPECT_FALSE(view.GetGameObject().ActiveSelf()) << "back in the pool";
    }
}

// A plain number (no wobble) through its life with gameplay paused: each pose at its share t of 0.72 s.
TEST_F(UI_DamageTextTest, ItRisesPopsShrinksAndFadesOnUnscaledTimeAndGoesWithoutALastPose) {
    // Gameplay time stands still from here on, so movement seen below must come from unscaled
    // time.
    engine::Time::SetTimeScale(0);
    UI_DamageText& view = Spawn();
    view.Play(BigNumber::FromLong(5), nullptr, {100, 200}, DamageTextKind::Auto);
    const Draws draws = Expected(28, 48, 18);
    const Vector2 start{100 + draws.jx, 200 + draws.jy};
    const float base = 0.94f * draws.r;

    struct Step {
        float t, popTimesShrink, alpha;
    };
    // At 0.08 the pop is halfway from 1.28 to 1, which gives 1.14; it ends at 0.16. The fade runs
    // from 0.68 to 1, so 0.84 is its middle and the alpha is 0.5. The shrink, 1.04 - 0.22 t, runs
    // throughout.
    const Step steps[] = {
        {0.08f, 1.14f * (1.04f - 0.22f * 0.08f), 1},
        {0.16f, 1.04f - 0.22f * 0.16f, 1},  // the pop has settled
        {0.68f, 1.04f - 0.22f * 0.68f, 1},  // the fade has not begun
        {0.84f, 1.04f - 0.22f * 0.84f, 0.5f},
    };
    float t = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.t);
        // Steps by the difference between two shares: from 0.08 to 0.16 is 0.08 * 0.72 = 0.0576 s.
        Frame((step.t - t) * UI_DamageText::Lifetime);
        t = step.t;
        // The rise is fast at first and slows towards the end. At t = 0.16 it is 1 - 0.84 * 0.84 =
        // 0.2944, or about 21 of the 72 units.
        const float rise = 1 - (1 - t) * (1 - t);
        ExpectNear(Rect(view).AnchoredPosition(), start + Vector2{draws.dx, 72} * rise, 1e-3f);
        EXPECT_NEAR(Scale(view), base * step.popTimesShrink, 1e-4f);
        EXPECT_NEAR(Alpha(view), step.alpha, 1e-4f);
    }

    const Vector2 lastPosition = Rect(view).AnchoredPosition();
    const float lastScale = Scale(view);
    // Passes the end by 1 ms. The frame that ends the number must not pose it again, so position
    // and scale stay as they were at t = 0.84.
    Frame((1 - t) * UI_DamageText::Lifetime + 0.001);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(Rect(view).AnchoredPosition(), lastPosition);
    EXPECT_EQ(Scale(view), lastScale);
    EXPECT_EQ(Alpha(view), 0) << "hidden by the pool";
}

TEST_F(UI_DamageTextTest, ACriticalNumberShakesSidewaysAsItRises) {
    UI_DamageText& view = Spawn();
    view.Play(BigNumber::FromLong(5), nullptr, {}, DamageTextKind::Critical);
    const Draws draws = Expected(34, 58, 24);

    Frame(0.86 / 16);  // t = 1/16: the shake is at its crest, (1 - t) of the wobble 10
    // This is 31/256, so the climb is 96 * 31/256 = 11.625, and the shake adds 15/16 * 10 = 9.375
    // sideways.
    const float rise = 1 - (15.0f / 16) * (15.0f / 16);
    ExpectNear(Rect(view).AnchoredPosition(),
               Vector2{draws.jx + draws.dx * rise + 15.0f / 16 * 10, draws.jy + 96 * rise}, 1e-3f);
}

TEST_F(UI_DamageTextTest, HiddenOrTakenBackANumberStopsWhereItIs) {
    UI_DamageText& hidden = Spawn();
    hidden.Play(BigNumber::FromLong(5), nullptr, {}, DamageTextKind::Critical);
    UI_DamageText& takenBack = Spawn();
    takenBack.Play(BigNumber::FromLong(5), nullptr, {}, DamageTextKind::Critical);
    Frame();

    // The two ways to stop are compared: HideForPool called directly on one number, and a release
    // through the manager for the other.
    hidden.HideForPool();
    ui.Release(&takenBack.GetGameObject());
    const Vector2 at = Rect(hidden).AnchoredPosition();
    // One second outlasts the critical lifetime of 0.86 s, so a number still running would have
    // moved and ended by now.
    Frame(1);

    for (const UI_DamageText* view : {&hidden, &takenBack}) {
        EXPECT_FALSE(view->IsPlaying());
        EXPECT_EQ(Alpha(*view), 0);
        EXPECT_FALSE(IconShown(*view));
    }
    EXPECT_EQ(Rect(hidden).AnchoredPosition(), at);
    EXPECT_TRUE(hidden.GetGameObject().ActiveSelf()) << "hiding gives nothing back";
}

TEST_F(UI_DamageTextTest, WithoutAnInterfaceManagerAnEndedNumberIsDeactivated) {
    UI_DamageText& view = Spawn();
    view.Play(BigNumber::FromLong(5), nullptr, {}, DamageTextKind::Normal);
    // The manager goes away after Play, so its absence is met when the number ends, and the number
    // has to switch itself off.
    ServiceRootUI::Set(nullptr);
    Frame(1);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_FALSE(view.IsPlaying());
}

TEST_F(UI_DamageTextTest, MissingPartsAreLoggedAndTheNumberStillMoves) {
    // Replaces the prefab before spawning with one that has no children and no CanvasGroup. The
    // Label, IconShown and Alpha helpers dereference those parts, so this test reads just the
    // rect.
    Asset("Prefabs/UI/UI_DamageText",
          R"({"components": [{"type": "RectTransform"}, {"type": "UI_DamageText"}]})");
    UI_DamageText& view = Spawn();
    view.Play(BigNumber::FromLong(5), nullptr, {}, DamageTextKind::Critical);
    const Vector2 start = Rect(view).AnchoredPosition();
    Frame();
    EXPECT_NE(Rect(view).AnchoredPosition(), start);
    EXPECT_TRUE(log.Contains("[UI_DamageText] Missing child 'txtDamage' under 'UI_DamageText'."));
    EXPECT_TRUE(log.Contains("[UI_DamageText] Missing child 'imgCrit' under 'UI_DamageText'."));
}

}  // namespace
}  // namespace quorbit
