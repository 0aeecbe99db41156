// The floating joystick over a 1080 x 1920 canvas (one unit a pixel), driven through the input stream,
// with the mode switcher's answers given by the test.
#include "ui/input/UI_FloatingJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/ui/HudUiObjects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "stage/input/JoystickInput.h"
#include "support/EngineTest.h"
#include "support/FakeJoystickContext.h"
#include "support/UiDriver.h"
#include "ui/input/FloatingJoystickInput.h"
#include "ui/input/HudSleepModeController.h"

namespace quorbit {
namespace {

using testing_support::FakeJoystickContext;
using testing_support::UiDriver;

// The input area spans the canvas; the 200-unit base and its knob are hidden until a press.
constexpr const char* JoystickTemplate = R"({"name": "Joystick",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                 {"type": "Image"},
                 {"type": "UI_FloatingJoystick", "fields": {"joystickRoot": "Base", "handle": "Base/Knob"}}],
  "children": [{"name": "Base", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
                                                 {"type": "Image"}],
                "children": [{"name": "Knob", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
                                                               {"type": "Image"}]}]}]})";

// The centre of the canvas is the origin of the input area's local space, far from the edges. The
// base therefore appears exactly under a press here, and later offsets from this point equal
// offsets from the base's centre.
constexpr engine::Vector2 Middle{540, 960};

class UI_FloatingJoystickTest : public testing_support::EngineTest {
protected:
    // The context goes in before the joystick is instantiated, so its first frame already runs
    // against the test's answers. The component is fetched only after that frame. A template that
    // fails to parse ends the set-up with a fatal failure, and the test body is then skipped.
    void SetUp() override {
        EngineTest::SetUp();
        JoystickContext::Install(context_);
        engine::GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        const std::optional<engine::Template> source = engine::Template::Parse("", "Joystick", JoystickTemplate);
        ASSERT_TRUE(source.has_value());
        engine::Instantiate(*source, &canvas);
        Frame();
        joystick_ = UiDriver::Require("Canvas/Joystick").GetComponent<UI_FloatingJoystick>();
    }

    // Each of the three pointer helpers runs a frame after posting its event, so the joystick's
    // reaction can be checked as soon as the helper returns.
    static void Press(engine::Vector2 at, int pointer = 0) {
        engine::Input::PointerDown(pointer, at);
        Frame();
    }
    static void MoveTo(engine::Vector2 at, int pointer = 0) {
        engine::Input::PointerMove(pointer, at);
        Frame();
    }
    static void Release(engine::Vector2 at, int pointer = 0) {
        engine::Input::PointerUp(pointer, at);
        Frame();
    }
    // For the knob this is its offset from the base's centre, and for the base its offset from the
    // middle of the input area.
    static engine::Vector2 Anchored(const char* path) {
        return UiDriver::Require(path).GetComponent<engine::RectTransform>()->AnchoredPosition();
    }

    // The joystick reads this same object through the installed context, so a field changed here
    // in mid-test counts from the next query on. Each test gets a fresh fixture and with it a
    // fresh context.
    std::shared_ptr<FakeJoystickContext> context_ = std::make_shared<FakeJoystickContext>();
    UI_FloatingJoystick* joystick_ = nullptr;
};

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The expected values follow from a radius of 74 units: 37 / 74 = 0.5, and a drag of -300 is cut
// to -74, which reads as -1. A 4-unit drag still moves the knob by 4 but reads as zero, even after
// the stick has steered.
TEST_F(UI_FloatingJoystickTest, TheStickReadsTheDragWithinItsRadiusAndTheDeadZone) {
    // A 200-unit drag at 45 degrees has components of about 141.4. Cut to the radius it leaves 74
    // x 0.7071 = 52.3 on each axis. Outside Invasion the vertical part is dropped after that cut,
    // so the sideways reading stays 0.7071 and does not grow to 1.
    const float diagonal = std::cos(3.14159265f / 4);
    struct Case {
        const char* name;
        ContentType content;
        std::vector<engine::Vector2> moves;  // from the press, in order
        engine::Vector2 direction;
        engine::Vector2 knob;
    };
    const Case cases[] = {
        {"HalfTheRadius", ContentType::Idle, {{37, 0}}, {0.5f, 0}, {37, 0}},
        {"InsideTheDeadZone", ContentType::Idle, {{37, 0}, {4, 0}}, {0, 0}, {4, 0}},
        {"PastTheRadius", ContentType::Idle, {{-300, 0}}, {-1, 0}, {-74, 0}},
        {"DiagonalIsSidewaysOnly",
         ContentType::Idle,
         {{200 * diagonal, 200 * diagonal}},
         {diagonal, 0},
         {74 * diagonal, 0}},
        {"DiagonalInInvasion",
         ContentType::Invasion,
         {{200 * diagonal, 200 * diagonal}},
         {diagonal, diagonal},
         {74 * diagonal, 74 * diagonal}},
        {"UpInInvasion", ContentType::Invasion, {{0, 37}}, {0, 0.5f}, {0, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context_->content = c.content;
        Press(Middle);
        ASSERT_TRUE(UI_FloatingJoystick::HasInput());
        // Each move is an offset from the press point, not from the move before it, so only the
        // last one decides the expected result.
        for (const engine::Vector2 move : c.moves) MoveTo(Middle + move);
        ExpectNear(joystick_->Direction(), c.direction);
        ExpectNear(UI_FloatingJoystick::ActiveDirection(), c.direction);
        ExpectNear(Anchored("Canvas/Joystick/Base/Knob"), c.knob);
        // The screen delta is the finger's raw travel: neither the radius, the dead zone nor the
        // sideways-only rule touches it. In PastTheRadius it is -300 while the direction is -1.
        EXPECT_NEAR(UI_FloatingJoystick::ActiveScreenDeltaX(), c.moves.back().x, 1e-3f);
        EXPECT_NEAR(UI_FloatingJoystick::ActiveScreenDeltaY(), c.moves.back().y, 1e-3f);
        // The release also returns the stick to idle, which the next case relies on when it
        // presses again.
        Release(Middle + c.moves.back());
        EXPECT_FALSE(UI_FloatingJoystick::HasInput());
        ExpectNear(joystick_->Direction(), {0, 0});
        EXPECT_FALSE(UiDriver::IsActive("Canvas/Joystick/Base"));
    }
}

TEST_F(UI_FloatingJoystickTest, APressNearTheEdgeKeepsTheBaseInsideAndMeasuresFromItsCentre) {
    EXPECT_FALSE(UiDriver::IsActive("Canvas/Joystick/Base"));
    // In local space the press is at (-520, 940). Half the 200-unit base must fit on every side,
    // so its centre is held at (-440, 860).
    Press({20, 1900});
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Joystick/Base"));
    // The area's local space has its origin at the middle: the base's centre stays 100 units inside.
    ExpectNear(Anchored("Canvas/Joystick/Base"), {-540 + 100, 960 - 100});
    MoveTo({57, 1900});
    // The finger is 43 units left of the clamped centre and 60 above it.
    const float dx = (57.0f - 540 - (-440)) / 74;
    const float dy = (1900.0f - 960 - 860) / 74;
    // The offset is about (-0.581, 1.081) in radii, with a length of about 1.227. Being longer
    // than 1 it is normalised, which gives -0.581 / 1.227 = -0.473. Dividing by the length is
    // right only for a finger outside the radius.
    EXPECT_NEAR(joystick_->Horizontal(), dx / std::sqrt(dx * dx + dy * dy), 1e-4f);
}

// The press announces nothing because the value is still 0. The move to (37, 20) is about 42 units
// long, inside the radius, so its horizontal part stays 0.5 and is not announced again. That
// leaves 0.5, 1 and the 0 of the release.
TEST_F(UI_FloatingJoystickTest, TheHorizontalValueIsAnnouncedOnlyWhenItChanges) {
    std::vector<float> announced;
    joystick_->HorizontalChanged().Add([&](float value) { announced.push_back(value); });
    Press(Middle);
    MoveTo(Middle + engine::Vector2{37, 0});
    MoveTo(Middle + engine::Vector2{37, 20});
    MoveTo(Middle + engine::Vector2{300, 0});
    Release(Middle + engine::Vector2{300, 0});
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_NEAR(announced[0], 0.5f, 1e-4f);
    EXPECT_NEAR(announced[1], 1, 1e-6f);
    EXPECT_EQ(announced[2], 0);
}

// The second finger goes through a press, a move, a cancel and a release, and none of them may
// change the value of 0.5 set by pointer 0. Only the cancel of pointer 0 itself lets go of the
// stick.
TEST_F(UI_FloatingJoystickTest, OnlyTheFirstFingerSteersAndAnotherFingersLossLeavesItHeld) {
    Press(Middle, 0);
    MoveTo(Middle + engine::Vector2{37, 0}, 0);
    Press({100, 100}, 1);
    MoveTo({400, 100}, 1);
    EXPECT_NEAR(joystick_->Horizontal(), 0.5f, 1e-4f);
    engine::Input::PointerCancel(1);
    Frame();
    EXPECT_TRUE(joystick_->IsPressed());
    Release({400, 100}, 1);
    EXPECT_TRUE(joystick_->IsPressed());
    EXPECT_NEAR(joystick_->Horizontal(), 0.5f, 1e-4f);
    engine::Input::PointerCancel(0);
    Frame();
    EXPECT_FALSE(joystick_->IsPressed());
}

TEST_F(UI_FloatingJoystickTest, AModeSwitchDuringADragResetsTheStickOnTheNextFrame) {
    Press(Middle);
    MoveTo(Middle + engine::Vector2{37, 0});
    context_->switching = true;
    // No pointer event is posted here, so the reset has to come from the joystick's own per-frame
    // work.
    Frame();
    EXPECT_FALSE(UI_FloatingJoystick::HasInput());
    EXPECT_EQ(UI_FloatingJoystick::ActiveHorizontal(), 0);
    EXPECT_FALSE(UiDriver::IsActive("Canvas/Joystick/Base"));
    // With the raycast target off, the full-canvas input area no longer catches touches during the
    // switch.
    EXPECT_FALSE(UiDriver::Require("Canvas/Joystick").GetComponent<engine::Image>()->RaycastTarget());
    MoveTo(Middle + engine::Vector2{74, 0});
    EXPECT_EQ(joystick_->Horizontal(), 0) << "the lost drag steers no more";

    // The flag is cleared before the release, so the frame run by the release already sees input
    // allowed and the press after it can land.
    context_->switching = false;
    Release(Middle + engine::Vector2{74, 0});
    Press(Middle);
    EXPECT_TRUE(UI_FloatingJoystick::HasInput());
}

TEST_F(UI_FloatingJoystickTest, FallingAsleepLetsGoOfTheStickAndPressesAreRefusedUntilTheGameWakes) {
    // The sleep part needs no more of the HUD than its button.
    engine::GameObject& hud = engine::GameObject::Create("Hud");
    engine::GameObject& button = engine::GameObject::Create("btnSleepMode", &hud);
    button.AddComponent<engine::Button>();
    button.AddComponent<halvicorn::UI_Button>();
    HudUiObjects objects;
    objects.Initialize(&hud);
    HudSleepModeController sleep;
    sleep.Initialize(objects);

    Press(Middle);
    MoveTo(Middle + engine::Vector2{37, 0});
    // No frame runs between the toggle and the checks: falling asleep must let go of the stick
    // within the call itself.
    sleep.Toggle();
    EXPECT_FALSE(UI_FloatingJoystick::HasInput());
    EXPECT_EQ(joystick_->Horizontal(), 0);
    Release(Middle + engine::Vector2{37, 0});
    Press(Middle);
    EXPECT_FALSE(UI_FloatingJoystick::HasInput());

    // Pointer 0 is still down from the refused press, so it has to be released before a new press
    // can show that the joystick is awake.
    sleep.Toggle();
    Release(Middle);
    Press(Middle);
    EXPECT_TRUE(UI_FloatingJoystick::HasInput());
}

TEST_F(UI_FloatingJoystickTest, AReleaseTheWindowNeverDeliveredResetsOnTheNextFrame) {
    Press(Middle);
    MoveTo(Middle + engine::Vector2{37, 0});
    // The finger lifts outside the window: the pointer state clears but no release reaches the views.
    engine::EventSystem::Current()->SetEnabled(false);
    engine::Input::PointerUp(0, {2000, 960});
    Frame();
    // With the event system off, no release event can cause this. The joystick has to notice by
    // itself that its pointer is no longer down, or it would go on steering at 0.5.
    EXPECT_FALSE(joystick_->IsPressed());
    EXPECT_EQ(joystick_->Horizontal(), 0);
}

// A controller must exist and no switch may be running. Given both, either a stage field or the
// override is enough. The override cannot make up for a missing controller or a running switch, as
// the second and third cases show.
TEST_F(UI_FloatingJoystickTest, InputIsTakenOnStageFieldsAndElsewhereOnlyWithTheOverride) {
    struct Case {
        const char* name;
        bool controller;
        bool switching;
        bool stageField;
        bool overrideOn;
        bool accepts;
    };
    const Case cases[] = {
        {"StageField", true, false, true, false, true},
        {"NoController", false, false, true, true, false},
        {"Switching", true, true, true, true, false},
        {"OtherField", true, false, false, false, false},
        {"OtherFieldWithTheOverride", true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *context_ = {};
        context_->controller = c.controller;
        context_->switching = c.switching;
        context_->stageField = c.stageField;
        // The override is static and outlives a case, so every case sets it explicitly.
        UI_FloatingJoystick::SetAllowModuleInputOverride(c.overrideOn);
        EXPECT_EQ(UI_FloatingJoystick::CanAcceptInput(), c.accepts);
        // This frame lets the joystick take up the new answers before the press arrives, since its
        // raycast target follows them frame by frame.
        Frame();
        Press(Middle);
        EXPECT_EQ(UI_FloatingJoystick::HasInput(), c.accepts);
        Release(Middle);
    }
    // The override is still on from the last case, so the refusal comes from the absent context
    // alone.
    JoystickContext::Install(nullptr);
    EXPECT_FALSE(UI_FloatingJoystick::CanAcceptInput());
}

TEST_F(UI_FloatingJoystickTest, TheFieldsSeeTheHeldStickThroughThePortAndNothingWhileItIsIdle) {
    FloatingJoystickInput input;
    EXPECT_EQ(input.ScreenDelta(), std::nullopt);
    EXPECT_EQ(input.Direction(), std::nullopt);
    Press(Middle);
    MoveTo(Middle + engine::Vector2{37, 15});
    ASSERT_TRUE(input.ScreenDelta().has_value());
    // The port passes on the full finger travel, both axes, while the direction keeps only 37 / 74
    // = 0.5 sideways.
    ExpectNear(*input.ScreenDelta(), {37, 15});
    ExpectNear(*input.Direction(), {0.5f, 0});

    input.AllowModuleInputOverride(true);
    EXPECT_TRUE(UI_FloatingJoystick::AllowModuleInputOverride());
    input.AllowModuleInputOverride(false);
    EXPECT_FALSE(UI_FloatingJoystick::AllowModuleInputOverride());

    // Disabled, it is no longer the active one.
    UiDriver::Require("Canvas/Joystick").SetActive(false);
    // Pointer 0 is still held at this point, so the port has to go quiet because the joystick is
    // disabled, not because of a release.
    EXPECT_EQ(UI_FloatingJoystick::Active(), nullptr);
    EXPECT_EQ(input.ScreenDelta(), std::nullopt);
}

}  // namespace
}  // namespace quorbit
