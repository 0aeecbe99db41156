#pragma once
// Pointer, key and text input from the devices (or a test). Reports are queued and take effect in the
// input phase of the next frame: the polled state (pressed touches and mouse buttons) changes and
// the reports become that frame's event stream, which the event system turns into UI events.
// Touches have pointer ids from 0; mouse buttons are the ids MouseLeft, MouseRight, MouseMiddle.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, PointerCancel, Scroll, Text, KeyDown, KeyUp };

// Where a report comes from: touches, the mouse (its buttons and wheel), the keyboard (keys and typed
// text) or a gamepad (its buttons).
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    InputDevice device = InputDevice::Touch;
    int pointerId = 0;
    // Screen pixels from the bottom left.
    Vector2 position;
    // Wheel movement, for Scroll events.
    Vector2 scrollDelta;
    // Typed text (UTF-8), for Text events.
    std::string text;
    // The key's or button's name, for KeyDown and KeyUp events.
    std::string key;

    // A new value of a control (a pointer, the wheel, a key or a button); typed text is not one.
    bool CarriesControlValues() const { return type != InputEventType::Text; }
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
};

class Input {
public:
    static constexpr int MouseLeft = -1;
    static constexpr int MouseRight = -2;
    static constexpr int MouseMiddle = -3;

    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    // The device lost the pointer (a system gesture took it): no release, no click.
    static void PointerCancel(int pointerId);
    // The mouse wheel turned over the position; positive y turns it away from the user, to see what is above.
    static void Scroll(Vector2 position, Vector2 delta);
    // Text typed on the keyboard, for the focused input field.
    static void TypeText(std::string text);
    // A key of the keyboard, or a button of a gamepad (device Gamepad), went down or up.
    static void KeyDown(std::string key, InputDevice device = InputDevice::Keyboard);
    static void KeyUp(std::string key, InputDevice device = InputDevice::Keyboard);

    // This frame's reports, in the order they were made.
    static const std::vector<InputEvent>& Events();
    // Raised for each of the frame's reports in order, once the polled state has taken them all in. Reports
    // made by a handler wait for the next frame; a throwing handler is logged and the others still run.
    static Event<const InputEvent&>& EventReported();
    // Touches held down, in the order they began.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Whether the mouse button (0 left, 1 right, 2 middle) is held down.
    static bool GetMouseButton(int button);
    // A touch or any mouse button is held down.
    static bool AnyPointerPressed();
    // The last reported mouse position.
    static Vector2 MousePosition();

    // Applies the queued reports; called by Engine::Tick only.
    static void BeginFrame();
    static void ResetStatics();
};

}  // namespace engine
