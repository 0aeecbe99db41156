#pragma once
// Marks a popup's visual frame, spawned under its "FrameHost": the popup's transitions move the node
// that carries it.

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_PopupFrame : public halvicorn::UIBase {
public:
    void SetFields(const nlohmann::json&) {}
};

}  // namespace quorbit
