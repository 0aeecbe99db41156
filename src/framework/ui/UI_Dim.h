#pragma once
// The full-screen dimmer behind a popup or panel: a tap closes the nearest popup above it, else the
// nearest panel. Without either it logs a warning and does nothing when tapped.

#include <nlohmann/json.hpp>

#include "framework/ui/UI_Button.h"

namespace halvicorn {

class UI_Dim : public UI_Button {
public:
    void SetFields(const nlohmann::json& fields) { UI_Button::SetFields(fields); }

protected:
    void OnInitialize() override;
};

}  // namespace halvicorn
