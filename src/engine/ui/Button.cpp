/*
 * Turns a primary click into OnClick, marking the event used before the handlers run.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& event) {
    if (!Usable() || !event.IsPrimary()) return;
    event.Use();
    onClick_.Invoke();
}

ENGINE_REGISTER_COMPONENT(Button, "Button");

}  // namespace engine
