/*
 * Checks how currency bars choose which of them receives collected currency and what amount and
 * icon they show. Bars are built on canvases of chosen order, and the shared lookup for a currency
 * is then asked which bar is the active receiver. For the amount, the fixture's currency store is
 * changed and the bar's label is read back. A bar moves between two states, following its currency
 * or holding an amount set by hand, and the tests take one bar through both and through being
 * disabled. The order of the steps matters, as each amount builds on the ones added before.
 */
#include "ui/hud/UI_InfoBar.h"

#include <gtest/gtest.h>

#include "CollectFlightFixture.h"
#include "core/numbers/HudNumberFormatter.h"

namespace quorbit {
namespace {

using Binding = UI_InfoBar::CurrencyBinding;

class UI_InfoBarTest : public testing_support::CollectFlightFixture {
protected:
    // Gives null when no bar receives the currency, so a test can compare pointers without
    // unpacking the optional result first.
    static engine::RectTransform* Receiving(CurrencyType currency) {
        const auto receiver = UI_InfoBar::TryGetActiveReceiver(currency);
        return receiver ? receiver->bar : nullptr;
    }
    static engine::RectTransform* RectOf(UI_InfoBar& bar) { return bar.GetGameObject().GetComponent<engine::RectTransform>(); }
};

TEST_F(UI_InfoBarTest, TheBarOnTheHigherCanvasReceivesThenTheOneWithTheLargerHierarchyKey) {
    UI_InfoBar& high = Bar(Binding::Coin, Canvas("High", 20));
    UI_InfoBar& low = Bar(Binding::Coin, Canvas("Low", 10));
    // On the highest canvas of the three but bound to another currency, so it must not be chosen
    // for gold.
    Bar(Binding::Star, Canvas("Stars", 30));
    EXPECT_EQ(Receiving(CurrencyType::Gold), RectOf(high));
    const auto receiver = UI_InfoBar::TryGetActiveReceiver(CurrencyType::Gold);
    EXPECT_EQ(receiver->icon, high.GetGameObject().FindChild("imgInfoBar_Icon")->GetComponent<engine::RectTransform>());

    // An inactive bar drops out of the choice at once, and the next lower canvas takes over.
    high.GetGameObject().SetActive(false);
    EXPECT_EQ(Receiving(CurrencyType::Gold), RectOf(low));

    // On one canvas: the later sibling has the larger key, whichever was enabled last.
    engine::GameObject& shared = Canvas("Shared", 40);
    // Canvas 40 lies above the earlier ones, so only these two siblings compete.
    UI_InfoBar& first = Bar(Binding::Coin, shared);
    UI_InfoBar& second = Bar(Binding::Coin, shared);
    // Makes the first sibling the one enabled last. If the order of enabling decided, it would win
    // here; the expected winner is still the second.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Receiving(CurrencyType::Gold), RectOf(second));

    EXPECT_FALSE(UI_InfoBar::TryGetActiveReceiver(CurrencyType::Ruby));
}

TEST_F(UI_InfoBarTest, ABarFollowsItsCurrencyWhileEnabledUntilAnAmountIsSetAndAgainAfter) {
    // Added before the bar exists, so the first check shows that a new bar reads the current
    // amount and does not wait for a change.
    currency.Add(CurrencyType::Star, 1'234);
    UI_InfoBar& bar = Bar(Binding::Star, *hud);
    EXPECT_EQ(Shown(bar), HudNumberFormatter::Compact(BigNumber::FromLong(1'234)));
    currency.Add(CurrencyType::Star, 6);
    EXPECT_EQ(Shown(bar), HudNumberFormatter::Compact(BigNumber::FromLong(1'240)));

    // A negative amount is shown as 0. From here on the bar holds the set amount and no longer
    // follows the currency.
    bar.SetDisplayedAmount(-5);
    EXPECT_EQ(Shown(bar), "0");
    auto* label = bar.GetGameObject().FindChild("txtValue")->GetComponent<engine::Text>();
    // A marker written past the bar: any later write by the bar would replace it. Setting 0 again
    // writes nothing, as 0 is already shown, and the currency change is ignored.
    label->SetText("untouched");
    bar.SetDisplayedAmount(0);
    currency.Add(CurrencyType::Star, 10);
    EXPECT_EQ(Shown(bar), "untouched");

    // Shows the amount reached meanwhile, 1234 + 6 + 10 = 1250, without waiting for another
    // change.
    bar.UseCurrencyAmount();
    EXPECT_EQ(Shown(bar), HudNumberFormatter::Compact(BigNumber::FromLong(1'250)));

    // While disabled the bar misses the 50 and is no receiver. Enabling it reads the amount
    // afresh, 1250 + 50 = 1300.
    bar.SetEnabled(false);
    currency.Add(CurrencyType::Star, 50);
    EXPECT_EQ(Shown(bar), HudNumberFormatter::Compact(BigNumber::FromLong(1'250)));
    EXPECT_FALSE(UI_InfoBar::TryGetActiveReceiver(CurrencyType::Star));
    bar.SetEnabled(true);
    EXPECT_EQ(Shown(bar), HudNumberFormatter::Compact(BigNumber::FromLong(1'300)));
}

TEST_F(UI_InfoBarTest, TheIconIsTheBoundCurrencysSprite) {
    UI_InfoBar& bar = Bar(Binding::Star, *hud);
    auto* icon = bar.GetGameObject().FindChild("imgInfoBar_Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(icon->GetSprite(), nullptr);  // no star sprite in the assets
    // Changing the binding has to change the icon as well, here from no sprite to the coin's.
    bar.SetCurrency(Binding::Coin);
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->name, "UI_Icon_Coin");
}

TEST_F(UI_InfoBarTest, ABarWithoutItsValueTextSaysSoAndWritesNothing) {
    // Has no "txtValue" child. Setting an amount on such a bar must get by without the label and
    // leave a message that names the object.
    engine::GameObject& object = engine::GameObject::Create("BareBar", hud);
    object.AddComponent<engine::RectTransform>();
    UI_InfoBar& bar = object.AddComponent<UI_InfoBar>();
    bar.SetDisplayedAmount(3);
    EXPECT_TRUE(log.Contains("[UI_InfoBar] 'BareBar' is missing its value text reference."));
}

}  // namespace
}  // namespace quorbit
