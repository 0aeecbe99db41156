/*
 * Tests the collect icon in its two roles, as a flight towards a counter and as a still reward
 * cell, and the bounce that the receiving counter plays. Items are spawned from the prefab through
 * the UI manager, started with Play, and moved on by stepping frames of chosen length. A flight
 * ends by calling back once and returning to the pool; releasing the item or turning it into a
 * cell ends the flight early.
 */
#include "ui/hud/UI_CollectItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CollectFlightFixture.h"
#include "core/numbers/HudNumberFormatter.h"
#include "ui/hud/CollectItemReceiverPulse.h"

namespace quorbit {
namespace {

using engine::Vector2;

class UI_CollectItemTest : public testing_support::CollectFlightFixture {
protected:
    UI_CollectItem& Spawned() {
        return *ui.SpawnPrefab("UI_CollectItem", "Item", layer)->GetComponent<UI_CollectItem>();
    }
    static engine::GameObject& Child(const UI_CollectItem& item, const char* name) {
        return *item.GetGameObject().FindChild(name);
    }

    // An empty sprite is enough, since the tests need a handle that is not null and never look at
    // the picture.
    engine::SpriteHandle sprite = std::make_shared<engine::Sprite>();
};

TEST_F(UI_CollectItemTest, TheFlightPopsUpTo108OverItsFirst16PercentThenShowsItsScale) {
    UI_CollectItem& item = Spawned();
    // Matched to its own 96 x 96 size, so the scale is the pop alone.
    item.Play(sprite, BigNumber::One, {0, 0}, {0, 500}, 0, 1, Vector2{96, 96}, true);
    // No frame has run yet, so Play itself sets the first pose.
    EXPECT_FLOAT_EQ(ScaleOf(item), 0.86f);
    // The flight lasts 1 s, so 0.159 s is just short of the 16 percent mark and 0.161 s, after the
    // next frame, just past it. The scale goes from its peak straight to 1 there.
    Frame(0.159);
    EXPECT_NEAR(ScaleOf(item), 1.08f, 0.002f);
    Frame(0.002);
    EXPECT_FLOAT_EQ(ScaleOf(item), 1);
    EXPECT_EQ(item.GetGameObject().GetTransform().LocalScale().z, 1);
}

TEST_F(UI_CollectItemTest, AFlightWaitsForItsDelayCallsBackOnceOnArrivalAndGoesBackToThePool) {
    UI_CollectItem& item = Spawned();
    int arrivals = 0;
    item.Play(sprite, BigNumber::One, {10, 20}, {0, 500}, 0.3f, 0.5f);
    item.SetArriveCallback([&] { ++arrivals; });
    // The delay of 0.3 s and the flight of 0.5 s make 0.8 s in all. The frames add up to 0.29 s,
    // still waiting; 0.78 s, not yet there; and 0.81 s, arrived.
    Frame(0.29);
    EXPECT_EQ(At(item), (Vector2{10, 20}));
    Frame(0.49);
    EXPECT_EQ(arrivals, 0);
    Frame(0.03);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(item.Playing());
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
    Seconds(1);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(UI_CollectItemTest, AnIconReleasedInFlightNeverCallsBack) {
    UI_CollectItem& item = Spawned();
    int arrivals = 0;
    item.Play(sprite, BigNumber::One, {}, {0, 500}, 0, 0.5f);
    item.SetArriveCallback([&] { ++arrivals; });
    ui.Release(&item.GetGameObject());
    item.GetGameObject().SetActive(true);  // even if something woke it
    // One second is longer than the 0.5 s flight and the object is active again, so the silence
    // comes from the release having ended the flight, not from the object being asleep.
    Seconds(1);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(UI_CollectItemTest, AsACellItShowsItsIconAndAmountStillAtScaleOne) {
    using Show = void (*)(UI_CollectItem&, const engine::SpriteHandle&);
    // Icon and amount are hidden independently: a negative amount hides and empties the text but
    // leaves the icon, while a null sprite hides the icon and leaves the text.
    const struct {
        const char* name;
        Show show;
        bool icon;
        std::string text;  // empty: the amount is hidden
    } cases[] = {
        {"amount", [](UI_CollectItem& i, const engine::SpriteHandle& s) { i.SetReward(s, BigNumber::FromLong(1'234)); },
         true, HudNumberFormatter::Compact(BigNumber::FromLong(1'234))},
        {"negative", [](UI_CollectItem& i, const engine::SpriteHandle& s) { i.SetReward(s, -5); }, true, ""},
        {"no sprite", [](UI_CollectItem& i, const engine::SpriteHandle&) { i.SetReward(engine::SpriteHandle{}, 4); },
         false, "4"},
        {"multiplier", [](UI_CollectItem& i, const engine::SpriteHandle& s) { i.SetRewardMultiplier(s, 3); }, true,
         "x3"},
        {"named icon", [](UI_CollectItem& i, const engine::SpriteHandle&) { i.SetReward("UI_Icon_Coin", 2); }, true,
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UI_CollectItem& item = Spawned();
        // Each case starts in mid-flight, with the scale still at its pop, so becoming a cell has
        // to stop the flight and put the scale back to 1.
        item.Play(sprite, BigNumber::One, {}, {0, 500}, 0, 1);
        c.show(item, sprite);
        EXPECT_FALSE(item.Playing());
        EXPECT_EQ(item.GetGameObject().GetTransform().LocalScale(), engine::Vector3::One());
        EXPECT_EQ(Child(item, "imgIcon").ActiveSelf(), c.icon);
        EXPECT_EQ(Child(item, "txtAmount").ActiveSelf(), !c.text.empty());
        EXPECT_EQ(Child(item, "txtAmount").GetComponent<engine::Text>()->GetText(), c.text);
        ui.Release(&item.GetGameObject());
    }
}

TEST_F(UI_CollectItemTest, ItsGraphicsNeverCatchTouches) {
    const UI_CollectItem& item = Spawned();
    for (const auto* graphic : item.GetGameObject().GetComponentsInChildren<engine::Graphic>())
        EXPECT_FALSE(graphic->RaycastTarget());
}

TEST_F(UI_CollectItemTest, BouncesInQuickSuccessionRestartFromTheFirstScaleAndNeverGrowIt) {
    auto& target = engine::RectTransform::Of(engine::GameObject::Create("Counter", hud));
    // The counter rests at 2 instead of 1, so the bounce must multiply the resting scale and
    // return to it.
    target.SetLocalScale({2, 2, 1});
    float highest = 0;
    CollectItemReceiverPulse::Play(&target);
    for (int frame = 0; frame < 30; ++frame) {
        // These restarts fall into a bounce already under way. If one took the enlarged scale as
        // its resting scale, the peak would pass 2 * 1.08 = 2.16 and the counter would end larger
        // than it began.
        if (frame == 4 || frame == 6) CollectItemReceiverPulse::Play(&target);
        Frame();
        highest = std::max(highest, target.LocalScale().x);
    }
    EXPECT_NEAR(highest, 2 * 1.08f, 0.01f);
    EXPECT_EQ(target.LocalScale(), (engine::Vector3{2, 2, 1}));
}

}  // namespace
}  // namespace quorbit
