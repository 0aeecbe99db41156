#pragma once
// The sleep overlay's view: it takes every press, so the release comes back to it, and asks to wake the game
// on the release, using up the event.

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/ui/EventHandlers.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_SleepModeView : public halvicorn::UIBase,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    // Called at each release on the overlay; none stops asking.
    void Bind(std::function<void()> onWakeRequested) { onWakeRequested_ = std::move(onWakeRequested); }

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    std::function<void()> onWakeRequested_;
};

}  // namespace quorbit
