/*
 * Turns reports made at any moment into input that changes once per frame. The reporting calls
 * only append to a queue; BeginFrame makes that queue the current frame, applies each event to the
 * held touches, the buttons and the mouse position, and then raises the events one by one.
 * Handlers and polling code therefore see the state as it is after the whole frame, not after the
 * event at hand. Everything lives in one shared State with no locking, so the calls belong on one
 * thread.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/Statics.h"

namespace engine {
namespace {

struct State {
    std::vector<InputEvent> queued;
    std::vector<InputEvent> frame;
    std::vector<Touch> touches;
    std::array<bool, 3> mouseButtons{};
    Vector2 mousePosition;
    Event<const InputEvent&> reported{EventGuard::LogAndContinue("[Input] Event handler failed: ")};
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
State& S() {
    static State state;
    return state;
}

// Mouse buttons have negative ids and touches start at 0, so the sign alone tells the device.
InputDevice PointerDevice(int pointerId) { return pointerId < 0 ? InputDevice::Mouse : InputDevice::Touch; }

void Queue(InputEventType type, int pointerId, Vector2 position) {
    S().queued.push_back(
        {.type = type, .device = PointerDevice(pointerId), .pointerId = pointerId, .position = position});
}

void QueueKey(InputEventType type, std::string key, InputDevice device) {
    assert((device == InputDevice::Keyboard || device == InputDevice::Gamepad) &&
           "keys come from keyboards and gamepads");
    S().queued.push_back({.type = type, .device = device, .key = std::move(key)});
}

void Apply(const InputEvent& event) {
    State& s = S();
    // Keys and typed text change no polled state.
    if (event.device == InputDevice::Keyboard || event.device == InputDevice::Gamepad) return;
    // A scroll report keeps the default pointerId of 0, which reads as a touch below, so it is
    // handled before the id is looked at.
    if (event.type == InputEventType::Scroll) {
        s.mousePosition = event.position;
        return;
    }
    if (event.pointerId < 0) {
        // Ids -1, -2 and -3 become indexes 0, 1 and 2. An id of -4 gives 3, past the array: it
        // still updates the mouse position but presses nothing.
        const int button = -1 - event.pointerId;
        // A cancel is queued without a position of its own, so the last known one stays.
        if (event.type != InputEventType::PointerCancel) s.mousePosition = event.position;
        if (button >= static_cast<int>(s.mouseButtons.size())) return;
        if (event.type == InputEventType::PointerDown) s.mouseButtons[button] = true;
        if (event.type == InputEventType::PointerUp || event.type == InputEventType::PointerCancel)
            s.mouseButtons[button] = false;
        return;
    }
    auto touch =
        std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == event.pointerId; });
    switch (event.type) {
        case InputEventType::PointerDown:
            // A second down for a finger already held is ignored, which keeps each fingerId in the
            // list once; moves and releases of unknown fingers do nothing.
            if (touch == s.touches.end()) s.touches.push_back({event.pointerId, event.position});
            break;
        case InputEventType::PointerMove:
            if (touch != s.touches.end()) touch->position = event.position;
            break;
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel:
            // Erasing shifts the later touches down, so the rest stay in the order they began.
            if (touch != s.touches.end()) s.touches.erase(touch);
            break;
        case InputEventType::Scroll:
        case InputEventType::Text:
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            break;
    }
}

}  // namespace

void Input::PointerDown(int pointerId, Vector2 position) { Queue(InputEventType::PointerDown, pointerId, position); }
void Input::PointerMove(int pointerId, Vector2 position) { Queue(InputEventType::PointerMove, pointerId, position); }
void Input::PointerUp(int pointerId, Vector2 position) { Queue(InputEventType::PointerUp, pointerId, position); }
void Input::PointerCancel(int pointerId) { Queue(InputEventType::PointerCancel, pointerId, {}); }

void Input::Scroll(Vector2 position, Vector2 delta) {
    S().queued.push_back(
        {.type = InputEventType::Scroll, .device = InputDevice::Mouse, .position = position, .scrollDelta = delta});
}

void Input::TypeText(std::string text) {
    S().queued.push_back({.type = InputEventType::Text, .device = InputDevice::Keyboard, .text = std::move(text)});
}

void Input::KeyDown(std::string key, InputDevice device) { QueueKey(InputEventType::KeyDown, std::move(key), device); }
void Input::KeyUp(std::string key, InputDevice device) { QueueKey(InputEventType::KeyUp, std::move(key), device); }

const std::vector<InputEvent>& Input::Events() { return S().frame; }
const std::vector<Touch>& Input::Touches() { return S().touches; }
Event<const InputEvent&>& Input::EventReported() { return S().reported; }

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < static_cast<int>(S().mouseButtons.size()) && S().mouseButtons[button];
}

bool Input::AnyPointerPressed() {
    const State& s = S();
    return !s.touches.empty() || std::ranges::find(s.mouseButtons, true) != s.mouseButtons.end();
}

Vector2 Input::MousePosition() { return S().mousePosition; }

void Input::BeginFrame() {
    State& s = S();
    // The last frame's events are dropped here. The clear leaves the moved-from queue empty for
    // new reports.
    s.frame = std::move(s.queued);
    s.queued.clear();
    // A button pressed and released within one frame is already up again after this loop; just the
    // event list shows that it was pressed.
    for (const InputEvent& event : s.frame) Apply(event);
    // A handler's own reports go to the queue, never into the frame being raised.
    for (const InputEvent& event : s.frame) s.reported.Raise(event);
}

void Input::ResetStatics() {
    State& s = S();
    s.queued.clear();
    s.frame.clear();
    s.touches.clear();
    s.mouseButtons = {};
    s.mousePosition = {};
    s.reported.Clear();
}

ENGINE_REGISTER_STATICS(Engine, &Input::ResetStatics);

}  // namespace engine
