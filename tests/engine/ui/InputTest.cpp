// The input stream: every report names the device it comes from, and the frame's reports are raised one by one
// once the polled state has taken them in.
#include "engine/ui/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::Input;
using engine::InputDevice;
using engine::InputEvent;
using engine::InputEventType;

class InputTest : public testing_support::EngineTest {};

TEST_F(InputTest, EveryReportNamesItsDeviceAndOnlyTypedTextCarriesNoControlValue) {
    struct Case {
        const char* name;
        std::function<void()> report;
        InputEventType type;
        InputDevice device;
        bool controlValues;
    };
    // The rows run against one input state: the touch 2 that the first row presses is the one the
    // second row cancels. Keys default to the keyboard, so the gamepad row has to name its device.
    const Case cases[] = {
        {"Touch",
         [] {
             Input::PointerDown(2, {1, 1});
         },
         InputEventType::PointerDown, InputDevice::Touch, true},
        {"LostTouch", [] { Input::PointerCancel(2); }, InputEventType::PointerCancel, InputDevice::Touch, true},
        {"MouseButton",
         [] {
             Input::PointerUp(Input::MouseRight, {1, 1});
         },
         InputEventType::PointerUp, InputDevice::Mouse, true},
        {"Wheel",
         [] {
             Input::Scroll({1, 1}, {0, 1});
         },
         InputEventType::Scroll, InputDevice::Mouse, true},
        {"Key", [] { Input::KeyDown("Space"); }, InputEventType::KeyDown, InputDevice::Keyboard, true},
        {"GamepadButton", [] { Input::KeyUp("ButtonSouth", InputDevice::Gamepad); }, InputEventType::KeyUp,
         InputDevice::Gamepad, true},
        {"TypedText", [] { Input::TypeText("a"); }, InputEventType::Text, InputDevice::Keyboard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.report();
        Frame();
        // Reports wait until the frame takes them in, and the list is replaced each frame, so
        // exactly one event is left here even after earlier cases.
        ASSERT_EQ(Input::Events().size(), 1u);
        const InputEvent& event = Input::Events().front();
        EXPECT_EQ(event.type, c.type);
        EXPECT_EQ(event.device, c.device);
        EXPECT_EQ(event.CarriesControlValues(), c.controlValues);
    }
}

TEST_F(InputTest, KeysReachTheStreamWithTheirNamesAndChangeNoPolledState) {
    Input::KeyDown("Space");
    Input::KeyDown("ButtonSouth", InputDevice::Gamepad);
    Frame();
    ASSERT_EQ(Input::Events().size(), 2u);
    EXPECT_EQ(Input::Events()[0].key, "Space");
    EXPECT_EQ(Input::Events()[1].key, "ButtonSouth");
    // Keys go to the stream alone: the touch count stays at zero and mouse button 0 stays up.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TheStreamRaisesEachReportInOrderAfterThePolledStateAndAHandlersReportsWait) {
    std::vector<std::string> heard;
    Input::EventReported().Add([&](const InputEvent& event) {
        // Pointer reports note the touch count at the moment they are raised, which shows what the
        // polled state already held.
        heard.push_back(event.type == InputEventType::KeyDown ? "key " + event.key
                                                              : "touches " + std::to_string(Input::TouchCount()));
        // Reporting from inside the handler tests that the stream being raised does not grow; B
        // does not match A, so this happens once.
        if (event.key == "A") Input::KeyDown("B");
    });
    Input::PointerDown(0, {1, 1});
    Input::KeyDown("A");
    Input::PointerDown(1, {2, 2});
    Frame();
    // The first entry already counts two touches although the second press was reported last: the
    // whole frame is taken into the polled state before the first event is raised.
    EXPECT_EQ(heard, (std::vector<std::string>{"touches 2", "key A", "touches 2"}));
    EXPECT_EQ(Input::Events().size(), 3u);

    heard.clear();
    // The key reported by the handler was held back and arrives now, alone.
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"key B"}));
}

}  // namespace
