#pragma once
// The in-game HUD view. It registers itself with the installed interface manager when enabled; the
// manager keeps the one registered HUD and can find it among the loaded scene objects.

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_Hud : public halvicorn::UIBase {
public:
    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnEnable() override;
};

}  // namespace quorbit
