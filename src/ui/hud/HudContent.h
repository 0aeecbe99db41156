#pragma once
// The HUD's way to the content controller: the current field, its content and the stage it plays, and the
// mode switches its buttons ask for. Without a controller the HUD shows the idle stage and asks nothing.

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
    // Asks the controller for the content (ContentController::Enter).
    static void Enter(ContentType content);
    // Leaves the current content for the idle stage.
    static void ExitToDefault();
};

}  // namespace quorbit
