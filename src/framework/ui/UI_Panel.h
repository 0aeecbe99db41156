#pragma once
// A full-screen view. One instance per type is open at a time: opening the type again reuses it.
// Its animations move its first child (the object itself when it has none).

#include <nlohmann/json.hpp>

#include "framework/ui/UITransitionCanvas.h"

namespace halvicorn {

class UI_Panel : public UITransitionCanvas {
public:
    bool AllowDuplicate() const override { return false; }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    engine::GameObject& FindTransitionRoot() override;
    // UI::ClosePanel.
    void RemoveFromRegistry() override;
};

}  // namespace halvicorn
