#pragma once
// A modal window over the screens. Every opening makes a new instance. Its animations move the direct
// child "Popup", else the rect UIBase chose (the first child when the object has its own canvas), else
// the object itself.

#include <nlohmann/json.hpp>

#include "framework/ui/UITransitionCanvas.h"

namespace halvicorn {

class UI_Popup : public UITransitionCanvas {
public:
    bool AllowDuplicate() const override { return true; }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    engine::GameObject& FindTransitionRoot() override;
    // UI::ClosePopup.
    void RemoveFromRegistry() override;
};

}  // namespace halvicorn
