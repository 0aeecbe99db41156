#pragma once
// A canvas that belongs to a scene rather than to the panel and popup stacks; UI::OpenSceneUI makes
// it with sorting order 0.

#include <nlohmann/json.hpp>

#include "framework/ui/UICanvas.h"

namespace halvicorn {

class UI_Scene : public UICanvas {
public:
    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }
};

}  // namespace halvicorn
