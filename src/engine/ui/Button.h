#pragma once
// A control that raises OnClick when a press and release land on it while it is usable.

#include <nlohmann/json.hpp>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return onClick_; }

    // Fields: interactable.
    void SetFields(const nlohmann::json& fields) { SetSelectableFields(fields); }

    void OnPointerClick(PointerEventData& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
