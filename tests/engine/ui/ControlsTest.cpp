/*
 * Drives toggles, input fields, scroll views and scrollbars through simulated pointer, wheel and
 * text input, then compares their state and the notifications they raised. Input is first reported
 * and then handled by running a frame, so a step that calls Input directly is followed by Frames.
 * The fixtures build the canvas and the controls afresh in SetUp. Screen positions in the tests
 * are pixels around the centre (540, 960), and there one canvas unit is one pixel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using testing_support::UiDriver;

// Gives each test an empty canvas to build on and a driver that clicks and drags by object path or
// object.
class ControlsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }
    // A 400 × 400 vertical scroll view over 1000 units of content anchored at its top.
    engine::ScrollRect& MakeVerticalScroll() {
        GameObject& view = UiDriver::CreateImage("Scroll", *canvas_, {0, 0}, {400, 400});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        auto& content = engine::RectTransform::Of(GameObject::Create("Content", &view));
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0.5f, 1});
        // The x anchors span the view, so a width delta of 0 means as wide as the view.
        content.SetSizeDelta({0, 1000});
        content.SetAnchoredPosition(Vector2::Zero());
        scroll.SetContent(&content);
        scroll.SetHorizontal(false);
        return scroll;
    }

    GameObject* canvas_ = nullptr;
    UiDriver driver_;
};

TEST_F(ControlsTest, ToggleNotifiesOnlyRealChangesAndNotWithoutNotify) {
    // The toggle starts on, which is why the first click reports false.
    auto& toggle = UiDriver::CreateImage("tglSound", *canvas_, {0, 0}, {100, 100}).AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    toggle.OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });

    driver_.Click("Canvas/tglSound");
    // None of these three calls may notify: the toggle is already off, then it is turned on
    // silently, then it is already on. The second click therefore turns it off again and adds the
    // second false.
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);
    driver_.Click("Canvas/tglSound");

    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.IsOn());
}

// Adds an input field with its label and placeholder to the canvas, and records each text the
// field reports as changed.
class InputFieldTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        GameObject& object = UiDriver::CreateImage("inpName", *canvas_, {0, 0}, {400, 100});
        field_ = &object.AddComponent<engine::InputField>();
        label_ = &GameObject::Create("Text", &object).AddComponent<engine::Text>();
        placeholder_ = &GameObject::Create("Placeholder", &object).AddComponent<engine::Text>();
        placeholder_->SetText("Enter a name…");
        field_->SetTextComponent(label_);
        field_->SetPlaceholder(placeholder_);
        field_->OnValueChanged().AddListener([this](const std::string& text) { changes_.push_back(text); });
    }
    // Sends the whole string as one input and runs the frame that delivers it, so a call yields at
    // most one change notification in these tests.
    void Type(const std::string& text) {
        engine::Input::TypeText(text);
        UiDriver::Frames(1);
    }

    engine::InputField* field_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::Text* placeholder_ = nullptr;
    std::vector<std::string> changes_;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
    field_->SetCharacterLimit(5);
    // The field has no focus yet, so the text is dropped and the placeholder stays visible.
    Type("ignored");
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_TRUE(placeholder_->Enabled());

    driver_.Click("Canvas/inpName");
    Type("Zoë");
    // The limit counts characters, not bytes: "Zoë" takes three of the five places although ë is
    // two bytes in UTF-8, so "Qu" still fits and the rest is cut.
    Type("Quorbit");

    EXPECT_EQ(field_->GetText(), "ZoëQu");
    EXPECT_EQ(label_->GetText(), "ZoëQu");
    EXPECT_FALSE(placeholder_->Enabled());
    EXPECT_EQ(changes_, (std::vector<std::string>{"Zoë", "ZoëQu"}));
    // The field is full, so nothing changes and no notification is added to the two before.
    Type("x");
    EXPECT_EQ(changes_.size(), 2u);

    // The limit also cuts text set from code, not just typed text.
    field_->SetText("Abcdefgh");
    EXPECT_EQ(field_->GetText(), "Abcde");
}

TEST_F(InputFieldTest, ValidatorChangesOrRefusesEachCharacter) {
    // The validator returns the character to insert, or 0 to refuse it. For "ab-3 !c" the a at
    // index 0 becomes A, b, 3 and c pass, and the dash, space and exclamation mark are dropped,
    // leaving "Ab3c".
    field_->SetValidator([](const std::string&, int index, char32_t c) -> char32_t {
        if (c >= U'a' && c <= U'z') return index == 0 ? c - U'a' + U'A' : c;
        return c >= U'0' && c <= U'9' ? c : 0;
    });
    std::string ended;
    field_->OnEndEdit().AddListener([&](const std::string& text) { ended = text; });
    field_->ActivateInputField();

    Type("ab-3 !c");
    // Ending the edit raises OnEndEdit within this call, as no frame runs before the check. It
    // also takes the focus away, so the later "zz" is ignored.
    field_->DeactivateInputField();

    EXPECT_EQ(field_->GetText(), "Ab3c");
    EXPECT_EQ(ended, "Ab3c");
    Type("zz");
    EXPECT_EQ(field_->GetText(), "Ab3c");
}

TEST_F(ControlsTest, ScrollRectDragsClampedAndReportsNormalizedPosition) {
    auto& scroll = MakeVerticalScroll();
    auto& content = *scroll.Content();
    // Without inertia the content stays where the drag leaves it, so exact positions can be
    // compared.
    scroll.SetInertia(false);

    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f);
    // The two images only mark where the drag starts and ends, 300 pixels apart. They lie on top
    // of the view, so they must not be raycast targets or they would take the press in its place.
    GameObject& top = UiDriver::CreateImage("Top", *canvas_, {0, 150}, {10, 10});
    GameObject& bottom = UiDriver::CreateImage("Bottom", *canvas_, {0, -150}, {10, 10});
    top.GetComponent<engine::Image>()->SetRaycastTarget(false);
    bottom.GetComponent<engine::Image>()->SetRaycastTarget(false);

    driver_.Drag(bottom, top, 3);  // content up by 300 of the 600 hidden
    EXPECT_NEAR(content.AnchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);

    driver_.Drag(bottom, top, 3);
    driver_.Drag(bottom, top, 3);  // stops at the bottom end
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4f);

    // A normalized 0.25 is a quarter of the way up from the bottom: 600 x (1 - 0.25) = 450.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content.AnchoredPosition().y, 450, 1e-3f);

    scroll.SetScrollSensitivity(20);
    // Three wheel steps at sensitivity 20 move the content by 60 units, from 450 to 390.
    engine::Input::Scroll({540, 960}, {0, 3});  // away from the user: towards the top
    UiDriver::Frames(1);
    EXPECT_NEAR(content.AnchoredPosition().y, 390, 1e-3f);
    // The view covers y 760 to 1160, so a wheel event at 1500 misses it.
    engine::Input::Scroll({540, 1500}, {0, 3});  // not over the view
    UiDriver::Frames(1);
    EXPECT_NEAR(content.AnchoredPosition().y, 390, 1e-3f);
}

TEST_F(ControlsTest, ATemplatesScrollRectScrollsTheContentItNames) {
    // The template refers to content and viewport by object name. "Content" is a child and
    // resolves on the instance, while "Missing" matches nothing.
    const auto source = engine::Template::Parse("Prefabs/Scroll", "Scroll", R"({"components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}}, {"type": "Image"},
        {"type": "ScrollRect", "fields": {"horizontal": false, "content": "Content", "viewport": "Missing"}}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields":
        {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]}}]}]})");
    ASSERT_TRUE(source);
    GameObject& view = engine::Instantiate(*source, canvas_);
    auto& scroll = *view.GetComponent<engine::ScrollRect>();
    ASSERT_EQ(scroll.Content(), view.FindDescendant("Content")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(&scroll.Viewport(), view.GetComponent<engine::RectTransform>()) << "a name not found leaves its own rect";
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 600, 1e-3f);
}

TEST_F(ControlsTest, ScrollRectGlidesAfterReleaseUntilStopped) {
    GameObject& view = UiDriver::CreateImage("Scroll", *canvas_, {0, 0}, {400, 400});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = engine::RectTransform::Of(GameObject::Create("Content", &view));
    content.SetSizeDelta({400, 4000});
    // The content is 3600 units taller than the view, and starting at -1800, half of that, leaves
    // room for the drag and the glide upwards.
    content.SetAnchoredPosition({0, -1800});
    scroll.SetContent(&content);

    engine::Input::PointerDown(0, {540, 900});
    UiDriver::Frames(1);
    // One move per frame, 20 pixels each, gives the scroll view a steady upward speed to carry on
    // with after the release.
    for (int i = 1; i <= 4; ++i) {
        engine::Input::PointerMove(0, {540, 900 + 20.0f * static_cast<float>(i)});
        UiDriver::Frames(1);
    }
    engine::Input::PointerUp(0, {540, 980});
    UiDriver::Frames(1);
    const float released = content.AnchoredPosition().y;
    EXPECT_GT(scroll.Velocity().y, 0);

    UiDriver::Frames(5);
    EXPECT_GT(content.AnchoredPosition().y, released);
    scroll.StopMovement();
    const float stopped = content.AnchoredPosition().y;
    UiDriver::Frames(5);
    // Compared exactly, since after StopMovement not even a small remaining drift is allowed.
    EXPECT_EQ(content.AnchoredPosition().y, stopped);
}

TEST_F(ControlsTest, ScrollbarAndScrollRectFollowEachOther) {
    auto& scroll = MakeVerticalScroll();
    auto& content = *scroll.Content();
    GameObject& track = UiDriver::CreateImage("Scrollbar", *canvas_, {300, 0}, {20, 400});
    auto& bar = track.AddComponent<engine::Scrollbar>();
    bar.SetDirection(engine::Scrollbar::Direction::BottomToTop);
    bar.SetHandleRect(&engine::RectTransform::Of(UiDriver::CreateImage("Handle", track)));
    scroll.SetVerticalScrollbar(&bar);

    EXPECT_FLOAT_EQ(bar.Value(), 1);
    // The bar's size is the visible share of the content, 400 / 1000.
    EXPECT_FLOAT_EQ(bar.Size(), 0.4f);
    bar.SetValue(0);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);

    // The handle spans the lowest 0.4 of the track (y 760 to 920); drag its centre up by 0.3 of it.
    engine::Input::PointerDown(0, {840, 840});
    UiDriver::Frames(1);
    // The handle is 160 long on a track of 400, so its travel is 240. Moving it by 120 gives 120 /
    // 240 = 0.5, and the content goes to half of its 600.
    engine::Input::PointerMove(0, {840, 960});
    UiDriver::Frames(1);
    engine::Input::PointerUp(0, {840, 960});
    UiDriver::Frames(1);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(content.AnchoredPosition().y, 300, 1e-3f);

    // A destroyed scroll view must take its listener off the bar. The SetValue below is a real
    // change from 0.5, so a listener left behind would run on a dead object.
    engine::SceneGraph::Destroy(&scroll.GetGameObject());
    UiDriver::Frames(1);
    EXPECT_EQ(bar.OnValueChanged().ListenerCount(), 0);
    bar.SetValue(1);
}

}  // namespace
