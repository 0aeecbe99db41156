#include "ui/input/UI_SleepModeView.h"

#include "engine/scene/ComponentRegistry.h"

namespace quorbit {

// Nothing to do: taking the press is what makes the overlay receive its release.
void UI_SleepModeView::OnPointerDown(engine::PointerEventData& event) { (void)event; }

void UI_SleepModeView::OnPointerUp(engine::PointerEventData& event) {
    event.Use();
    if (onWakeRequested_) onWakeRequested_();
}

ENGINE_REGISTER_COMPONENT(UI_SleepModeView, "UI_SleepModeView");

}  // namespace quorbit
