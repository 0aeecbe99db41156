#pragma once
// What the HUD reads of the content controller: the current field, its content and the stage it plays.
// Without a controller the HUD shows the idle stage.

#include <cstdint>

#include "core/data/ContentType.h"
#include "stage/MapModule.h"

namespace quorbit {

class HudContent {
public:
    HudContent() = delete;

    // None without a controller or before its first field.
    static MapModule* CurrentField();
    // Idle without a controller.
    static ContentType CurrentContent();
    // The current field's stage index, else the stored main stage.
    static std::int32_t CurrentStage();
};

}  // namespace quorbit
