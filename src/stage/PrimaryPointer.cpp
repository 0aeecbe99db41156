/*
 * Reduces the engine's touch and mouse input to one pointer, read afresh on each call with nothing
 * stored.
 */
#include "stage/PrimaryPointer.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace quorbit {

std::optional<engine::Vector2> PrimaryPointer::Press() {
    for (const engine::InputEvent& event : engine::Input::Events()) {
        // Further fingers are skipped; the first matching event of the frame wins.
        if (event.type == engine::InputEventType::PointerDown &&
            (event.pointerId == 0 || event.pointerId == engine::Input::MouseLeft)) {
            return event.position;
        }
    }
    return std::nullopt;
}

bool PrimaryPointer::Held() { return engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(0); }

engine::Vector2 PrimaryPointer::Position() {
    // The touch count is checked first because front() on an empty list is undefined.
    return engine::Input::TouchCount() > 0 ? engine::Input::Touches().front().position : engine::Input::MousePosition();
}

// Without a current event system nothing counts as interface, so the answer is false.
bool PrimaryPointer::OverInterface(engine::Vector2 screenPosition) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && !events->RaycastAll(screenPosition).empty();
}

}  // namespace quorbit
