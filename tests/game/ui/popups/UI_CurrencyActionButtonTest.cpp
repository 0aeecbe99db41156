// The currency action button tapped through the input stream, with plain and checked actions.
#include "ui/popups/UI_CurrencyActionButton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/ui/Text.h"
#include "game/ui/popups/CurrencyButtonsFixture.h"
#include "progression/Weapons.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/popups/UICurrencyActionButtonBinder.h"
#include "ui/popups/UI_Popup_Currency_Shortage.h"

namespace quorbit {
namespace {

// Taps the currency button and checks what was spent, what ran and how the button explains a
// refusal. Configure makes the button spend the cost before it runs the action, while
// ConfigureChecked leaves the spending to the action, which returns whether it succeeded. Tests
// set the star balance, configure a button, then tap it through driver_ or call SpendAndExecute.
// Counters, the balance, the label and the logged popup errors show the outcome.
constexpr const char* StarShortage = "UI_Popup_Currency_Shortage_Star";

class UI_CurrencyActionButtonTest : public testing_support::CurrencyButtonsFixture {
protected:
    UI_CurrencyActionButton& DrawButton() { return Button<UI_CurrencyActionButton>("btnDraw"); }
    static std::string Label(UI_CurrencyActionButton& button) { return button.Text().value_or("<none>"); }
    static engine::Color LabelColor(UI_CurrencyActionButton& button) {
        // The colour is read from the engine text component that shares the caption's object with
        // the UI_Text.
        return button.ContextText()->GetGameObject().GetComponent<engine::Text>()->GetColor();
    }

    int runs_ = 0;
    int unavailable_ = 0;
};

// One row holds the starting balance and two conditions, followed by the expected results. The
// button itself asks canExecute, while spaceLeft is known only to the action, so a refusal there
// reaches the button just as a returned false.
struct CheckedCase {
    const char* name;
    int stars;
    bool canExecute;
    bool spaceLeft;  // what the checked action settles before it spends
    int runs;
    int starsAfter;
    int shortages;
    int unavailable;
};

class CheckedTapTest : public UI_CurrencyActionButtonTest, public testing::WithParamInterface<CheckedCase> {};

TEST_P(CheckedTapTest, ATapSpendsOnlyThroughTheCheckedActionAndExplainsOnlyAShortBalance) {
    const CheckedCase& c = GetParam();
    Stars::Add(c.stars);
    UI_CurrencyActionButton& button = DrawButton();
    button.ConfigureChecked(
        CurrencyType::Star, [] { return 40; },
        [&] {
            // Space is checked before the spend, so a refusal costs nothing. With the two swapped,
            // the row with 100 stars and no space would end at 60.
            if (!c.spaceLeft || !Stars::TrySpend(40)) return false;
            ++runs_;
            return true;
        },
        [&] { return c.canExecute; }, {}, [this] { ++unavailable_; });

    driver_.Click(button.GetGameObject());

    EXPECT_EQ(runs_, c.runs);
    EXPECT_EQ(Stars::Amount(), c.starsAfter);
    EXPECT_EQ(Opened(StarShortage), c.shortages);
    EXPECT_EQ(unavailable_, c.unavailable);
}

// The cost is 40, so 100 stars become 60 and 30 are too few. The last row is short of both stars
// and space and still opens the shortage popup, whereas a refusal with enough stars opens nothing.
// canExecute is true in each row, so the unavailable reaction must not run.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedTapTest,
    testing::Values(CheckedCase{"Affordable", 100, true, true, 1, 60, 0, 0},
                    CheckedCase{"ShortBalance", 30, true, true, 0, 30, 1, 0},
                    CheckedCase{"RefusedWithTheBalanceThere", 100, true, false, 0, 100, 0, 0},
                    CheckedCase{"ShortAndRefusedForSpace", 30, true, false, 0, 30, 1, 0}),
    [](const testing::TestParamInfo<CheckedCase>& info) { return std::string(info.param.name); });

TEST_F(UI_CurrencyActionButtonTest, AButtonThatCannotExecuteIsOffAndATapRunsOnlyTheUnavailableReaction) {
    Stars::Add(10);
    UI_CurrencyActionButton& button = DrawButton();
    // The action counts its runs and reports success, so a count of 0 proves it was not called at
    // all.
    button.ConfigureChecked(
        CurrencyType::Star, [] { return 40; }, [this] { return ++runs_ > 0; }, [] { return false; }, {},
        [this] { ++unavailable_; });
    EXPECT_FALSE(Interactable(button));

    // Called directly because the button is off. The balance of 10 is short of 40 as well, yet
    // only the unavailable reaction runs: that condition comes before the balance.
    button.SpendAndExecute();
    EXPECT_EQ(runs_, 0);
    EXPECT_EQ(unavailable_, 1);
    EXPECT_EQ(Opened(StarShortage), 0);
}

TEST_F(UI_CurrencyActionButtonTest, AShortBalanceShowsTheCostInTheShortColourButStaysTappableUntilItIsMet) {
    Stars::Add(10);
    UI_CurrencyActionButton& button = DrawButton();
    int insufficient = 0;
    // The last argument is the caller's own reaction to a short balance. With 10 stars against a
    // cost of 20 the first tap ends there and does not run the action.
    button.Configure(CurrencyType::Star, [] { return 20; }, [this] { ++runs_; }, {}, [&] { ++insufficient; });
    EXPECT_EQ(Label(button), "20");
    EXPECT_EQ(LabelColor(button), UIGradePalette::InsufficientCost);
    EXPECT_TRUE(Interactable(button));

    driver_.Click(button.GetGameObject());
    EXPECT_EQ(insufficient, 1) << "the caller's reaction replaces the popup";
    EXPECT_EQ(Opened(StarShortage), 0);

    Stars::Add(10);  // the manager's change refreshes the label
    EXPECT_EQ(LabelColor(button), engine::Color::White());
    driver_.Click(button.GetGameObject());
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(Stars::Amount(), 0);
    // Spending 20 of 20 leaves nothing, so the label turns back to the short colour without a new
    // Configure call.
    EXPECT_EQ(LabelColor(button), UIGradePalette::InsufficientCost);
}

TEST_F(UI_CurrencyActionButtonTest, ASpendRefusedByTheClosedAccountGateClaimsNoShortage) {
    Stars::Add(100);
    UI_CurrencyActionButton& button = DrawButton();
    button.Configure(CurrencyType::Star, [] { return 40; }, [this] { ++runs_; });
    // Held in a local until the test ends, so the gate is still closed when the tap tries to
    // spend.
    AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("test");
    driver_.Click(button.GetGameObject());
    EXPECT_EQ(runs_, 0);
    EXPECT_EQ(Stars::Amount(), 100);
    // With 100 stars against a cost of 40 the refusal has nothing to do with the balance, so a
    // shortage popup would mislead the player.
    EXPECT_EQ(Opened(StarShortage), 0);
}

TEST_F(UI_CurrencyActionButtonTest, ANegativeCostShowsAndSpendsZero) {
    Stars::Add(5);
    UI_CurrencyActionButton& button = DrawButton();
    // A cost below zero counts as 0. Taken literally, spending -30 would raise the balance from 5
    // to 35. The action still runs, as it would for a free item.
    button.Configure(CurrencyType::Star, [] { return -30; }, [this] { ++runs_; });
    EXPECT_EQ(Label(button), "0");
    driver_.Click(button.GetGameObject());
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(Stars::Amount(), 5);
}

TEST_F(UI_CurrencyActionButtonTest, WithoutAnActionTheButtonIsNotConfiguredAndATapDoesNothing) {
    Stars::Add(100);
    UI_CurrencyActionButton& button = DrawButton();
    button.SetText("authored");
    // An empty function counts as no action, so the label keeps its authored text instead of
    // showing 40, and the tap neither spends nor opens a popup.
    button.Configure(CurrencyType::Star, [] { return 40; }, std::function<void()>{});
    driver_.Click(button.GetGameObject());
    EXPECT_EQ(Label(button), "authored");
    EXPECT_EQ(Stars::Amount(), 100);
    EXPECT_EQ(Opened(StarShortage), 0);
}

TEST_F(UI_CurrencyActionButtonTest, TheWeaponDrawAsCheckedActionSpendsOnceAndAFullInventoryCostsNothing) {
    // The table has a single row, a grade D projectile, so that is the only weapon defined for the
    // draw.
    SetTable<WeaponRow>("Weapon",
                        "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,"
                        "MinimumInterval,ExpectedHits\nBolt,weapon_bolt,D,Projectile,10,1,4,7,0,0.1,0\n");
    SetDrawConfig(R"({"_weapon":{"_starCost":40}})");
    Stars::Add(100);
    UI_CurrencyActionButton& button = DrawButton();
    // Weapons::Draw pays for itself, so it is bound as the checked action. If the button spent the
    // cost too, one tap would leave 20 stars instead of 60.
    button.ConfigureChecked(CurrencyType::Star, &Weapons::DrawCost, &Weapons::Draw, &Weapons::HasInventorySpace, {},
                            [this] { ++unavailable_; });

    driver_.Click(button.GetGameObject());
    EXPECT_EQ(Weapons::Owned().size(), 1u);
    EXPECT_EQ(Stars::Amount(), 60);

    while (Weapons::HasInventorySpace()) Weapons::Grant(WeaponGrade::D, WeaponType::Projectile);
    // The inventory was filled with grants, which cost no stars, so 60 remain against a cost of 40
    // and only the missing space can refuse. The condition is asked again at the tap, since there
    // was still space when the button was configured.
    driver_.Click(button.GetGameObject());
    EXPECT_EQ(Stars::Amount(), 60);
    EXPECT_EQ(unavailable_, 1);
    EXPECT_EQ(Opened(StarShortage), 0);
}

TEST_F(UI_CurrencyActionButtonTest, OnlyStarsAndEngineCoinsHaveAShortagePopup) {
    // No popup template is available, so all three calls return null and only the log tells them
    // apart. Gold is turned away without an attempt to open, hence two errors for three calls.
    EXPECT_EQ(UI_Popup_Currency_Shortage::Open(CurrencyType::Gold), nullptr);
    EXPECT_EQ(UI_Popup_Currency_Shortage::Open(CurrencyType::Star), nullptr);
    EXPECT_EQ(UI_Popup_Currency_Shortage::Open(CurrencyType::EngineCoin), nullptr);
    EXPECT_EQ(Opened(StarShortage), 1);
    EXPECT_EQ(Opened("UI_Popup_Currency_Shortage_Engine"), 1);
    EXPECT_EQ(log_.Messages(engine::LogLevel::Error).size(), 2u);
}

TEST_F(UI_CurrencyActionButtonTest, TheBinderNamesWhatIsMissingUnderTheOwner) {
    engine::GameObject& root = engine::GameObject::Create("imgPanel", canvas_);
    // The children cover each outcome: btnPlain has an ordinary button but no currency component,
    // btnBare has neither, and btnDraw has everything.
    engine::GameObject::Create("btnPlain", &root).AddComponent<halvicorn::UI_Button>();
    engine::GameObject::Create("btnBare", &root);
    UI_CurrencyActionButton& draw = Button<UI_CurrencyActionButton>("btnDraw");
    // The helper creates buttons under the canvas, so this one is moved to where the binder
    // searches.
    draw.GetGameObject().SetParent(&root);

    EXPECT_EQ(UICurrencyActionButtonBinder::Bind(&root, "btnDraw", "UI_Panel_Weapon"), &draw);
    EXPECT_EQ(UICurrencyActionButtonBinder::TryBind(&root, "btnGone", "UI_Panel_Engine"), nullptr);
    // TryBind accepts a missing child silently, while Bind below reports one.
    EXPECT_TRUE(log_.Messages().empty());

    EXPECT_EQ(UICurrencyActionButtonBinder::Bind(&root, "btnGone", "UI_Panel_Medal"), nullptr);
    EXPECT_EQ(UICurrencyActionButtonBinder::Bind(nullptr, "btnDraw", "UI_Panel_Medal"), nullptr);
    // The child exists this time, so even TryBind logs an error: only absence is optional, not a
    // child without its button.
    EXPECT_EQ(UICurrencyActionButtonBinder::TryBind(&root, "btnBare", "UI_Panel_Engine"), nullptr);
    EXPECT_EQ(UICurrencyActionButtonBinder::Bind(&root, "btnPlain", "UI_Panel_Weapon"), nullptr);
    EXPECT_EQ(log_.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[UI_Panel_Medal] Missing child 'btnGone' under 'imgPanel'.",
                                        "[UI_Panel_Medal] Missing child 'btnDraw' under 'null'.",
                                        "[UI_Panel_Engine] 'btnBare' is missing UI_Button.",
                                        "[UI_Panel_Weapon] 'btnPlain' is missing UI_CurrencyActionButton."}));
}

}  // namespace
}  // namespace quorbit
