/*
 * Tests the UI_ wrappers for buttons, texts, toggles, images and dims against the engine
 * components they work with on the same object. Buttons are used in two ways: UiDriver clicks need
 * a laid-out canvas to land, while direct calls of OnPointerDown and OnPointerUp skip the hit test
 * and let a test hold a press for as long as it needs. The dim tests build their own parents,
 * because a dim closes the view it finds above it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestViews.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UI.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Dim.h"
#include "framework/ui/UI_Text.h"
#include "framework/ui/UI_Toggle.h"
#include "support/UiDriver.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using halvicorn::UI;
using halvicorn::UI_Button;
using testing_support::UiDriver;

class UIWidgetsTest : public UiFixture {
protected:
    // A 300 x 120 button with a caption under a fresh canvas.
    UI_Button& MakeButton(std::string name) {
        // The canvas is new for each call, so two buttons made in one test do not share a parent.
        GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        GameObject& object = UiDriver::CreateImage(std::move(name), canvas, {0, 0}, {300, 120});
        object.AddComponent<engine::Button>();
        GameObject& caption = GameObject::Create("Caption", &object);
        caption.AddComponent<engine::Text>().SetText("OK");
        caption.AddComponent<halvicorn::UI_Text>();
        // UI_Button goes on last. The object is active, so the engine button and the caption have
        // to be there already when the wrapper is enabled.
        return object.AddComponent<UI_Button>();
    }
};

TEST_F(UIWidgetsTest, AButtonThatCannotBeUsedIgnoresPressesAndClicks) {
    UI_Button& button = MakeButton("btnBuy");
    int downs = 0;
    int callbacks = 0;
    int clicks = 0;
    // This event is static and hears the press of any UI_Button, while the setters below belong to
    // this one. The down and up callbacks share a counter, so a full click adds 2 to it.
    UI_Button::OnButtonDown().Add([&](UI_Button&) { ++downs; });
    button.SetDownEvent([&] { ++callbacks; });
    button.SetUpEvent([&] { ++callbacks; });
    button.SetEvent([&] { ++clicks; });
    UiDriver driver;
    UiDriver::Frames(1);  // lays the canvas out, so the taps below land

    // This is the wrapper's own SetActive, which makes the button unusable but leaves its object
    // active. GameObject::SetActive, used further down, switches off the object itself.
    button.SetActive(false);
    driver.Click(button.GetGameObject());
    EXPECT_EQ(downs + callbacks + clicks, 0);
    EXPECT_EQ(button.GetTransform().LocalScale(), Vector3::One()) << "no press animation";

    engine::PointerEventData event;
    button.GetGameObject().SetActive(false);
    // Interactable is turned back on while the object is off, so the inactive object is the only
    // reason left for ignoring the press.
    button.Button()->SetInteractable(true);
    button.OnPointerDown(event);
    EXPECT_EQ(downs + callbacks, 0) << "an inactive button ignores a press";

    button.GetGameObject().SetActive(true);
    driver.Click(button.GetGameObject());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIWidgetsTest, ThePressEffectShrinksAndSpringsBackToTheAuthoredScale) {
    UI_Button& button = MakeButton("btnPlay");
    // A scale other than 1 shows that the effect is relative: pressed, the button must rest at 2 *
    // 0.94 = 1.88.
    const Vector3 authored{2, 2, 1};
    button.GetTransform().SetLocalScale(authored);
    UiDriver driver;

    engine::PointerEventData event;
    button.OnPointerDown(event);
    // Two frames leave the first press part way, so the second one begins from a scale between 2
    // and 1.88. Taking that as its base would end below 1.88.
    UiDriver::Frames(2);
    button.OnPointerDown(event);  // a second press before the first finished
    UiDriver::Seconds(0.2);
    EXPECT_EQ(button.GetTransform().LocalScale(), authored * 0.94f) << "never from a shrunken scale";
    button.OnPointerUp(event);
    UiDriver::Seconds(0.2);
    EXPECT_EQ(button.GetTransform().LocalScale(), authored);

    button.OnPointerDown(event);
    UiDriver::Frames(2);
    // The press is cut off half way with no pointer-up to undo it. Left shrunken, the object would
    // come out of the pool at the wrong size.
    button.OnRelease();
    EXPECT_EQ(button.GetTransform().LocalScale(), authored) << "a release to the pool restores it";

    // This is a plain UI_Button without UI_Dim, so here the object's name alone turns the effect
    // off, even in capitals.
    UI_Button& dim = MakeButton("DIM");
    dim.OnPointerDown(event);
    UiDriver::Seconds(0.2);
    EXPECT_EQ(dim.GetTransform().LocalScale(), Vector3::One()) << "a dimmer has no press effect";
}

TEST_F(UIWidgetsTest, SetEventLeavesOneClickActionOrNone) {
    UI_Button& button = MakeButton("btnOk");
    int templateClicks = 0;
    // A listener added straight to the engine button, as a template could bring one. SetEvent
    // removes it too, and not just the action of an earlier SetEvent.
    button.Button()->OnClick().AddListener([&] { ++templateClicks; });
    std::vector<std::string> clicks;
    button.SetEvent([&] { clicks.push_back("first"); });
    // The second call replaces the first action, so one click adds one entry.
    button.SetEvent([&] { clicks.push_back("second"); });
    UiDriver driver;
    driver.Click(button.GetGameObject());
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});
    EXPECT_EQ(templateClicks, 0);

    button.ClearEvent();
    EXPECT_EQ(button.Button()->OnClick().ListenerCount(), 0);
}

TEST_F(UIWidgetsTest, SetActiveTintsTheImageAndTheCaption) {
    UI_Button& button = MakeButton("btnOk");
    const Color grey{0.4f, 0.4f, 0.4f, 1};

    button.SetActive(false);
    EXPECT_FALSE(button.Button()->Interactable());
    EXPECT_EQ(button.Color(), grey);
    EXPECT_EQ(button.ContextText()->Color(), grey);

    // Without a colour argument, the active state tints image and caption white. The call with red
    // below shows that the argument takes the place of white.
    button.SetActive(true);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(button.Color(), Color::White());
    EXPECT_EQ(button.ContextText()->Color(), Color::White());

    const Color red{1, 0, 0, 1};
    button.SetActive(true, red);
    EXPECT_EQ(button.ContextText()->Color(), red);
    EXPECT_EQ(button.SetText("Buy").Text(), "Buy");
}

TEST_F(UIWidgetsTest, WrappersWithoutTheirComponentReadDefaultsAndIgnoreWrites) {
    // None of the engine components the wrappers need is present, so the writes below have no
    // target and must pass without effect.
    GameObject& object = GameObject::Create("Bare");
    auto& text = object.AddComponent<halvicorn::UI_Text>();
    auto& toggle = object.AddComponent<halvicorn::UI_Toggle>();
    auto& image = object.AddComponent<halvicorn::UI_Image>();
    text.SetText("ignored");
    toggle.SetIsOn(true);
    image.SetColor({1, 0, 0, 1});
    // A missing component reads as no value, which callers can tell apart from a caption that is
    // empty.
    EXPECT_EQ(text.Text(), std::nullopt);
    EXPECT_EQ(text.Color(), Color::White());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(image.Color(), Color::White());
    EXPECT_EQ(image.Sprite(), nullptr);

    // The engine toggle arrives after its wrapper has already been used without one. The wrapper
    // must find it now, so the earlier failed lookup may not be remembered.
    auto& real = object.AddComponent<engine::Toggle>();
    // The toggle starts from off, set without an event and before the listener is added, so
    // SetIsOn(true) is a real change and the count can only come from it.
    real.SetIsOnWithoutNotify(false);
    int changes = 0;
    real.OnValueChanged().AddListener([&](bool) { ++changes; });
    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, 1) << "the ordinary setter notifies";
}

TEST_F(UIWidgetsTest, ADimInsideAPopupAndAPanelClosesThePopup) {
    GameObject& panelObject = GameObject::Create("Panel");
    // Everything stays inactive until the tree is complete, so the dim has both possible parents
    // above it when it is first enabled.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<StillPanel>();
    GameObject& popupObject = GameObject::Create("Popup", &panelObject);
    auto& popup = popupObject.AddComponent<TestPopup>();
    GameObject& dimObject = UiDriver::CreateImage("Dim", popupObject);
    dimObject.AddComponent<engine::Button>();
    dimObject.AddComponent<halvicorn::UI_Dim>();
    panelObject.SetActive(true);
    int popupClosed = 0;
    int panelClosed = 0;
    popup.OnClosed().Add([&] { ++popupClosed; });
    panel.OnClosed().Add([&] { ++panelClosed; });

    // The click is raised on the engine button directly, with no pointer involved. No motion was
    // added to this popup, so its close completes within the call and needs no wait.
    dimObject.GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(popupClosed, 1);
    // The panel is also an ancestor of the dim, but the popup lies closer, so the panel must stay
    // open.
    EXPECT_EQ(panelClosed, 0);
}

TEST_F(UIWidgetsTest, ADimOutsideAnyPopupOrPanelWarnsAndDoesNothing) {
    engine::LogCapture log;
    UI_Button& loose = MakeButton("Dim");
    GameObject& object = loose.GetGameObject();
    // MakeButton returns an active object. Switching it off delays the first enable of the dim,
    // and with it the search for a parent, until the object is switched on again.
    object.SetActive(false);
    auto& dim = object.AddComponent<halvicorn::UI_Dim>();
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(
        "[Halvicorn.UI] UI_Dim on 'Dim' has no parent UI_Popup or UI_Panel — click-to-close is disabled."));
    // With nothing to close, no click action is attached at all, so the warning is the only
    // effect.
    EXPECT_EQ(dim.Button()->OnClick().ListenerCount(), 0);
}

}  // namespace
}  // namespace ui_test
