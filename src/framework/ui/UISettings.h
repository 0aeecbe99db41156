#pragma once
// Configuration of the interface module, held by the registry (UI::Initialize).

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace halvicorn {

struct UISettings {
    // Scaler reference of every UICanvas, in canvas units; also reported by UI::ReferenceResolution.
    engine::Vector2 referenceResolution{1080, 1920};
    // First sorting order given to a registry panel, and to a registry popup.
    std::int32_t initialPanelOrder = 10;
    std::int32_t initialPopupOrder = 100;
    // Name of the interface root object.
    std::string rootName = "@UI_Root";
    // Gathered open and close animations run on unscaled time; also UIMotion's default.
    bool useUnscaledTimeForMotion = true;
};

}  // namespace halvicorn
